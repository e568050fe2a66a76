// An archive that another packer wrote (jlha's level-1 headers, and level 2
// as most packers write them; -lh5- and -lh7-) on the real Files page:
// listed, opened, and rewritten in the editor's own form only when the author
// says Yes to the one question before a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arvox/arc_error.h"
#include "dialog/control_fields.h"
#include "dialog/files_page.h"
#include "dialog/messages.h"
#include "tests/dialog/archive_check.h"
#include "tests/dialog/drop_files.h"
#include "tests/dialog/launch_script.h"
#include "tests/dialog/list_rows.h"
#include "tests/dialog/stand_in_editor.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/files.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_script.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Long enough that jlha packs them in the method asked.
std::string Repeated(const char* word) {
  std::string bytes;
  for (int i = 0; i < 400; ++i) bytes += word;
  return bytes;
}

const ArchiveContents kPics = {
    {"BIRD.BMP", Repeated("bird ")}, {"ANT.JPG", Repeated("ant ")}, {"CAT.XYZ", Repeated("cat ")}};

// The jlha command that writes the archive, by its header level.
class ForeignArchiveTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    WriteWithJlha(Archive(), GetParam(), kPics);
    const std::string written = ReadFile(Archive());
    ASSERT_EQ(written.at(20), GetParam()[1] - '0') << "not of the level asked";
    ASSERT_EQ(written.substr(2, 5), std::string(GetParam()).ends_with("o7") ? "-lh7-" : "-lh5-");
    before_ = ReadFile(Archive());
    ASSERT_TRUE(ChoosePage(dialog_.window, 1));
    RefillFileLists(dialog_.window);
  }

  std::string Archive() const { return project_.Path("PICS.LZH"); }

  void ChooseRow(int id, const char* text) { ::ChooseRow(dialog_.window, id, text); }
  std::vector<std::string> Rows(int id) const { return ::Rows(dialog_.window, id); }

  // Message 2013 as asked about the archive.
  std::string ConvertQuestion() const {
    std::string text = LoadText(IDS_CONVERT_ARCHIVE);
    text.replace(text.find("%s"), 2, Archive());
    return text;
  }

  std::vector<UiCall> Questions() const {
    std::vector<UiCall> asked;
    for (const UiCall& call : ui_.CallsOf("MessageBox")) {
      EXPECT_NE(call.caption, "ARVOX") << call.text;  // nothing failed
      if (call.caption == "Pibrel Warning") asked.push_back(call);
    }
    return asked;
  }

  // Every header of the archive at level 0 with -lh5- or -lh0-, and lhasa
  // reads every member.
  void ExpectEditorsForm(const ArchiveContents& contents) {
    const std::string bytes = ReadFile(Archive());
    for (std::size_t at = 0; at < bytes.size() && bytes[at] != 0;) {
      ASSERT_EQ(bytes[at + 20], 0) << "a header of another level at " << at;
      const std::string method = bytes.substr(at + 2, 5);
      EXPECT_TRUE(method == "-lh5-" || method == "-lh0-") << method;
      at += static_cast<unsigned char>(bytes[at]) + 2 +
            (static_cast<unsigned char>(bytes[at + 7]) |
             static_cast<unsigned char>(bytes[at + 8]) << 8 |
             static_cast<unsigned char>(bytes[at + 9]) << 16);
    }
    EXPECT_EQ(ReadArchive(Archive()), contents);
    EXPECT_TRUE(LhasaAccepts(Archive()));
  }

  // Edit/View on the row of list 1008, changed by the stand-in editor, with
  // `answer` to 2013; the file the outside program was given.
  std::string EditMember(const char* row, int answer) {
    ChooseRow(IDL_SELECTED_LIST, row);
    launch_.shellAnswer = 42;
    launch_.shellRuns = "change";
    ui_.Answer(answer);
    Click(dialog_.window, IDB_EDIT_VIEW);
    EXPECT_FALSE(launch_.shellCalls.empty());
    return launch_.shellCalls.empty() ? std::string() : launch_.shellCalls.back().file;
  }

  TestProject project_;
  UiScript ui_;
  LaunchScript launch_;
  TestDialog dialog_{{.control = "!PICS.LZH;ANT;"}};
  std::string before_;
};

TEST_P(ForeignArchiveTest, ItsMembersAreListed) {
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "ANT.JPG", "CAT.XYZ"}));
  EXPECT_EQ(Rows(IDL_SELECTED_LIST), std::vector<std::string>{"ANT.JPG"});
}

TEST_P(ForeignArchiveTest, ARemovalAnsweredYesRewritesTheArchiveThenRemoves) {
  ASSERT_NO_FATAL_FAILURE(ChooseRow(IDL_ARCHIVE_LIST, "ANT.JPG"));
  ui_.Answer(IDYES);  // 2001
  ui_.Answer(IDYES);  // 2013
  Click(dialog_.window, IDB_REMOVE_FROM_ARCHIVE);

  const auto asked = Questions();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].text, ConvertQuestion());
  EXPECT_EQ(asked[1].kind, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(asked[1].owner, dialog_.window);
  ExpectEditorsForm({kPics[0], kPics[2]});
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "CAT.XYZ"}));
}

TEST_P(ForeignArchiveTest, ARemovalAnsweredNoChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(ChooseRow(IDL_ARCHIVE_LIST, "ANT.JPG"));
  ui_.Answer(IDYES);
  ui_.Answer(IDNO);
  Click(dialog_.window, IDB_REMOVE_FROM_ARCHIVE);
  EXPECT_EQ(Questions().size(), 2u);
  EXPECT_EQ(ReadFile(Archive()), before_);
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST).size(), 3u);
}

TEST_P(ForeignArchiveTest, AnAddAnsweredYesRewritesTheArchiveThenAdds) {
  testsupport::TempFolder pictures;
  WriteFile(pictures / "NEW.SEG", "new");
  ui_.ChooseFile(pictures / "NEW.SEG");
  ui_.Answer(IDYES);
  Click(dialog_.window, IDB_ADD_FILE);
  const auto asked = Questions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, ConvertQuestion());
  ExpectEditorsForm({kPics[0], kPics[1], kPics[2], {"NEW.SEG", "new"}});
  EXPECT_EQ(ControlText(dialog_.window, IDE_SELECTION), "ANT/NEW.SEG");
}

TEST_P(ForeignArchiveTest, ARewritingThatFailsIsReportedWithTheMemberAndChangesNothing) {
  // A name longer than the 38 bytes the list shows cannot be kept whole.
  const std::string longName = std::string(35, 'L') + ".BMP";
  WriteWithJlha(Archive(), GetParam(), {kPics[0], {longName, "long"}});
  const std::string before = ReadFile(Archive());
  testsupport::TempFolder pictures;
  WriteFile(pictures / "NEW.SEG", "new");
  ui_.ChooseFile(pictures / "NEW.SEG");
  ui_.Answer(IDYES);
  Click(dialog_.window, IDB_ADD_FILE);

  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(ControlText(dialog_.window, IDE_SELECTION), "ANT");
  std::vector<UiCall> reports;
  for (const UiCall& call : ui_.CallsOf("MessageBox"))
    if (call.caption == "ARVOX") reports.push_back(call);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, std::string(arvox::ErrorMessage(arvox::ArcError::nameNotListed)) +
                                 "\n\nArchive: " + Archive() + "\nFile: " + longName);
}

TEST_P(ForeignArchiveTest, ADropOfTwoFilesAnsweredNoAsksOnceAndChangesNothing) {
  testsupport::TempFolder dropped;
  const std::vector<std::string> paths = {dropped / "ONE.BMP", dropped / "TWO.BMP"};
  for (const std::string& path : paths) WriteFile(path, path);
  ui_.Answer(IDNO);
  SendMessageA(dialog_.window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{ConvertQuestion()});
  EXPECT_EQ(ReadFile(Archive()), before_);
}

TEST_P(ForeignArchiveTest, AnEditedMemberGoesBackOnceTheAuthorSaysYes) {
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    // The member is written out in whatever method it is packed.
    std::string opened;
    ASSERT_NO_FATAL_FAILURE(opened = EditMember("ANT.JPG", answer));
    if (answer == IDNO) {
      // Nothing changes in the archive, and the author's edit is kept.
      EXPECT_EQ(ReadFile(Archive()), before_);
      EXPECT_EQ(ReadFile(opened), kPics[1].second + kStandInEdit);
      std::filesystem::remove_all(opened.substr(0, opened.rfind('\\')));
      continue;
    }
    ExpectEditorsForm({kPics[0], {"ANT.JPG", kPics[1].second + kStandInEdit}, kPics[2]});
    EXPECT_FALSE(testsupport::FileExists(opened));
  }
  EXPECT_EQ(Questions().size(), 2u);
}

// A member in a folder, as jlha stores a file of a real folder, goes back
// into its folder once the archive is in the editor's form.
TEST_P(ForeignArchiveTest, AnEditedMemberInAFolderGoesBackIntoItsFolder) {
  const ArchiveContents contents = {kPics[0], {"ART\\SKY.BMP", Repeated("sky ")}, kPics[2]};
  WriteWithJlha(Archive(), GetParam(), contents);
  SetDlgItemTextA(dialog_.window, IDE_SELECTION, "ART");
  std::string opened;
  ASSERT_NO_FATAL_FAILURE(opened = EditMember("ART\\SKY.BMP", IDYES));
  EXPECT_TRUE(opened.ends_with("\\ART\\SKY.BMP")) << opened;
  ExpectEditorsForm({kPics[0], {"ART\\SKY.BMP", Repeated("sky ") + kStandInEdit}, kPics[2]});
  // Listed again in its place, in its folder.
  RefillFileLists(dialog_.window);
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "ART\\SKY.BMP", "CAT.XYZ"}));
  EXPECT_FALSE(testsupport::FileExists(opened));
  EXPECT_EQ(Questions().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ForeignArchiveTest,
                         ::testing::Values("a1", "a2", "a1o7", "a2o7"));

// jlha's level 0 keeps each folder's entry as a member ("ART\"), which the
// list shows. Removing one while another stays rewrites the archive in the
// editor's form first, which leaves out every folder entry: that is the
// removal, no failure is reported, and every file stays.
TEST(ForeignLevel0Test, AFolderEntryGoesWithTheRewritingWithoutAFailure) {
  TestProject project;
  UiScript ui;
  TestDialog dialog({.control = "!PICS.LZH;*;"});
  const std::string archive = project.Path("PICS.LZH");
  const std::pair<std::string, std::string> sky = {"ART\\SKY.BMP", Repeated("sky ")};
  const std::pair<std::string, std::string> owl = {"OWL\\OWL.BMP", Repeated("owl ")};
  WriteWithJlha(archive, "a0", {kPics[0], {"ART\\", ""}, sky, {"OWL\\", ""}, owl});
  ASSERT_TRUE(ChoosePage(dialog.window, 1));
  RefillFileLists(dialog.window);
  ASSERT_EQ(Rows(dialog.window, IDL_ARCHIVE_LIST),
            (std::vector<std::string>{"BIRD.BMP", "ART\\", "ART\\SKY.BMP", "OWL\\",
                                      "OWL\\OWL.BMP"}));
  ASSERT_NO_FATAL_FAILURE(ChooseRow(dialog.window, IDL_ARCHIVE_LIST, "ART\\"));
  ui.Answer(IDYES);  // 2001
  ui.Answer(IDYES);  // 2013
  Click(dialog.window, IDB_REMOVE_FROM_ARCHIVE);

  for (const UiCall& call : ui.CallsOf("MessageBox")) EXPECT_NE(call.caption, "ARVOX") << call.text;
  EXPECT_EQ(ui.CallsOf("MessageBox").size(), 2u);
  EXPECT_EQ(ReadArchive(archive), (ArchiveContents{kPics[0], sky, owl}));
  EXPECT_TRUE(LhasaAccepts(archive));
  EXPECT_EQ(Rows(dialog.window, IDL_ARCHIVE_LIST),
            (std::vector<std::string>{"BIRD.BMP", "ART\\SKY.BMP", "OWL\\OWL.BMP"}));
}

}  // namespace
