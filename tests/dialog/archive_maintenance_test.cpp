// Adding, removing and editing members of the chosen archive from the real
// Files page, with real archives checked afterwards by the library and by
// lhasa.
#include "dialog/archive_maintenance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arvox/arc_error.h"
#include "dialog/control_fields.h"
#include "dialog/files_page.h"
#include "dialog/messages.h"
#include "tests/dialog/archive_check.h"
#include "tests/dialog/launch_script.h"
#include "tests/dialog/list_rows.h"
#include "tests/dialog/stand_in_editor.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/archives.h"
#include "tests/support/files.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_script.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

const ArchiveContents kPics = {{"BIRD.BMP", "bird"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}};

// The fixture starts with PICS.LZH chosen, the selection text ANT and the Files page shown. Tests
// script the answers, click the real button, then read the archive from disk and the rows from the
// window, so both the file and what the dialog shows are checked.
class ArchiveMaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ChoosePage(dialog_.window, 1)); }

  std::string Archive() const { return project_.Path("PICS.LZH"); }

  // The :: is needed here and in Rows: inside the class the member's name hides the free function,
  // and an unqualified call would not compile.
  void ChooseRow(int id, const char* text) { ::ChooseRow(dialog_.window, id, text); }
  std::vector<std::string> Rows(int id) const { return ::Rows(dialog_.window, id); }

  std::string Selection() const { return ControlText(dialog_.window, IDE_SELECTION); }

  // The boxes ARVOX showed through the seam.
  std::vector<UiCall> LibraryReports() const {
    // The dialog's own questions carry another caption, so a test can demand that the library
    // reported nothing while the dialog asked something.
    std::vector<UiCall> reports;
    for (const UiCall& call : ui_.CallsOf("MessageBox"))
      if (call.caption == "ARVOX") reports.push_back(call);
    return reports;
  }

  TestProject project_;
  UiScript ui_;
  LaunchScript launch_;
  // Declared last, so it is built after the project and the scripts and destroyed before them; the
  // window has the archive and the scripted answers for its whole life.
  TestDialog dialog_{{.control = "!PICS.LZH;ANT;"}};
};

// --- Adding ---------------------------------------------------------------

struct AddCase {
  const char* file;
  ArchiveContents after;
  const char* selection;
};

// A member of the name, letter case aside, is replaced where it stands;
// another name goes last.
const AddCase kAddCases[] = {
    {"bird.bmp", {{"BIRD.BMP", "new"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}}, "ANT/BIRD.BMP"},
    {"NEW.SEG",
     {{"BIRD.BMP", "bird"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}, {"NEW.SEG", "new"}},
     "ANT/NEW.SEG"},
};

// One dialog serves both cases, so each round first puts the archive and the selection back; a
// successful add lengthens that text from ANT to ANT/BIRD.BMP. For bird.bmp the count stays at
// three, and NEW.SEG makes a fourth member at the end.
TEST_F(ArchiveMaintenanceTest, AddStoresTheChosenFileInOneUpdateAndSelectsIt) {
  for (const AddCase& c : kAddCases) {
    SCOPED_TRACE(c.file);
    testsupport::WriteArchive(Archive(),
                              {{"BIRD.BMP", "bird"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}});
    SetDlgItemTextA(dialog_.window, IDE_SELECTION, "ANT");
    testsupport::TempFolder pictures;
    WriteFile(pictures / c.file, "new");
    ui_.ChooseFile(pictures / c.file);
    Click(dialog_.window, IDB_ADD_FILE);

    EXPECT_EQ(ReadArchive(Archive()), c.after);
    EXPECT_TRUE(LhasaAccepts(Archive()));
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(Rows(IDL_ARCHIVE_LIST).size(), c.after.size());
  }
  const auto asked = ui_.CallsOf("GetOpenFileName");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].owner, dialog_.window);
  EXPECT_EQ(asked[0].text, "*.BMP;*.JPG;*.SEG;*.PAL;*.SHG");
  EXPECT_EQ(asked[0].caption, "Add File to Archiv");
  EXPECT_EQ(asked[0].kind, 0x100Cu);
  EXPECT_EQ(
      asked[0].detail,
      "BMP|Typical Pibrel (BMP;JPG;SEG;PAL)|*.BMP;*.JPG;*.SEG;*.SEG;*.PAL|All Files (*.*)|*.*");
  EXPECT_TRUE(LibraryReports().empty());
}

// Replacing has to go by the archive as it is at the time of the add, not by the rows shown. The
// list knows nothing of LOGO.BMP, yet Logo.bmp must overwrite that member; going by the list would
// leave two members of one name. The add also refills the list.
TEST_F(ArchiveMaintenanceTest, AMemberTheListDidNotShowIsReplacedNotDoubled) {
  // The archive changes behind the dialog's back after list 1007 was filled.
  testsupport::WriteArchive(Archive(), {{"BIRD.BMP", "bird"}, {"LOGO.BMP", "old"}});
  ASSERT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "ANT.JPG", "CAT.XYZ"}));
  testsupport::TempFolder pictures;
  WriteFile(pictures / "Logo.bmp", "new");
  ui_.ChooseFile(pictures / "Logo.bmp");
  Click(dialog_.window, IDB_ADD_FILE);
  EXPECT_EQ(ReadArchive(Archive()), (ArchiveContents{{"BIRD.BMP", "bird"}, {"LOGO.BMP", "new"}}));
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "LOGO.BMP"}));
}

// The new file cannot be read, so the archive must stay the same byte for byte and the selection
// text must not gain the name.
TEST_F(ArchiveMaintenanceTest, AFailingAddIsReportedAndLeavesTheOldMemberInPlace) {
  const std::string before = ReadFile(Archive());
  testsupport::TempFolder pictures;
  const std::string file = pictures / "BIRD.BMP";
  WriteFile(file, "new");
  // Held open with no sharing, the file cannot be read for adding.
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ui_.ChooseFile(file);
  Click(dialog_.window, IDB_ADD_FILE);
  CloseHandle(held);

  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(ReadArchive(Archive()), kPics);
  const auto reports = LibraryReports();
  ASSERT_EQ(reports.size(), 1u);
  // The library's own words, whichever failure it names, with both paths.
  EXPECT_NE(reports[0].text.find(file), std::string::npos) << reports[0].text;
  EXPECT_NE(reports[0].text.find(Archive()), std::string::npos);
  // Compares only the low 16 bits of the two window handles, so an owner whose upper half differs
  // still counts as the dialog.
  EXPECT_EQ(LOWORD(reinterpret_cast<UINT_PTR>(reports[0].owner)),
            LOWORD(reinterpret_cast<UINT_PTR>(dialog_.window)));
  EXPECT_EQ(Selection(), "ANT");
}

TEST_F(ArchiveMaintenanceTest, ACancelledOpenFileDialogChangesNothing) {
  const std::string before = ReadFile(Archive());
  ui_.CancelFile();
  Click(dialog_.window, IDB_ADD_FILE);
  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(Selection(), "ANT");
}

TEST_F(ArchiveMaintenanceTest, WithoutAChosenBaggageFileAddAndRemoveOnlySay2004) {
  ChooseRow(IDL_ARCHIVE_LIST, "BIRD.BMP");
  // An index of -1 clears the choice. CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog gets no
  // notice and must look at the combo box itself when a button is clicked.
  SendDlgItemMessageA(dialog_.window, IDC_BAGGAGE_LIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  const std::string before = ReadFile(Archive());
  Click(dialog_.window, IDB_ADD_FILE);
  Click(dialog_.window, IDB_REMOVE_FROM_ARCHIVE);
  const std::string noBaggage = LoadText(IDS_NO_BAGGAGE_FILE);
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{noBaggage, noBaggage}));
  EXPECT_TRUE(ui_.CallsOf("GetOpenFileName").empty());
  EXPECT_EQ(ReadFile(Archive()), before);
}

// --- Removing -------------------------------------------------------------

TEST_F(ArchiveMaintenanceTest, RemoveAsksAndOnlyYesRemovesTheMember) {
  const std::string before = ReadFile(Archive());
  ChooseRow(IDL_ARCHIVE_LIST, "ANT.JPG");
  ui_.Answer(IDNO);
  Click(dialog_.window, IDB_REMOVE_FROM_ARCHIVE);
  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST).size(), 3u);

  ChooseRow(IDL_ARCHIVE_LIST, "ANT.JPG");
  ui_.Answer(IDYES);
  Click(dialog_.window, IDB_REMOVE_FROM_ARCHIVE);
  EXPECT_EQ(ReadArchive(Archive()), (ArchiveContents{{"BIRD.BMP", "bird"}, {"CAT.XYZ", "cat"}}));
  EXPECT_TRUE(LhasaAccepts(Archive()));
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST), (std::vector<std::string>{"BIRD.BMP", "CAT.XYZ"}));
  EXPECT_TRUE(Rows(IDL_SELECTED_LIST).empty());
  // The selection text still names the member.
  EXPECT_EQ(Selection(), "ANT");

  const auto questions = ui_.CallsOf("MessageBox");
  ASSERT_EQ(questions.size(), 2u);
  std::string question = LoadText(IDS_REMOVE_MEMBER);
  // The text holds two %s. The first replacement uses up the one for the member, so the same
  // search then finds the one for the archive path.
  question.replace(question.find("%s"), 2, "ANT.JPG");
  question.replace(question.find("%s"), 2, Archive());
  EXPECT_EQ(questions[1].text, question);
  EXPECT_EQ(questions[1].caption, "Pibrel Warning");
  EXPECT_EQ(questions[1].kind, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// --- Editing --------------------------------------------------------------

class EditMemberTest : public ArchiveMaintenanceTest {
 protected:
  // The author's own file of the member's name beside the project, where the
  // library would write by itself.
  void SetUp() override {
    // A fatal failure in the base SetUp returns from that function alone, so the steps below still
    // run; TearDown runs as well and needs previous_ filled.
    ArchiveMaintenanceTest::SetUp();
    GetCurrentDirectoryA(sizeof previous_, previous_);
    SetCurrentDirectoryA(project_.folder.path().c_str());
    WriteFile(project_.Path("BIRD.BMP"), "the author's own");
    // The text comes first because it decides which members the selected list shows; with ANT
    // there is no row for BIRD.BMP to choose.
    SetDlgItemTextA(dialog_.window, IDE_SELECTION, "BIRD");
    ChooseRow(IDL_SELECTED_LIST, "BIRD.BMP");
  }
  // Checks after each edit test that the author's file was left alone. The current folder belongs
  // to the whole process, so it is put back for later tests, and before project_ is destroyed, as
  // Windows does not remove a folder that is a process's current one.
  void TearDown() override {
    EXPECT_EQ(ReadFile(project_.Path("BIRD.BMP")), "the author's own");
    SetCurrentDirectoryA(previous_);
  }

  // The file the outside program was given, and whether it and its folder
  // are gone again.
  std::string Opened() const {
    // The last shell call counts, whether or not the shell could start anything; back() on an
    // empty list would be undefined.
    return launch_.shellCalls.empty() ? std::string() : launch_.shellCalls.back().file;
  }
  bool OpenedCopyGone() const {
    // Cutting at the last backslash leaves the folder that directly holds the copy. For a member
    // with folders in its name that lies below the edit folder, so the test of such members checks
    // the edit folder itself.
    const std::string copy = Opened();
    return !FileExists(copy) && !FileExists(copy.substr(0, copy.rfind('\\')));
  }

  char previous_[MAX_PATH] = {};
};

TEST_F(EditMemberTest, TheChangedCopyReplacesTheMemberAndGoesAway) {
  launch_.shellAnswer = 42;
  launch_.shellRuns = "change";
  Click(dialog_.window, IDB_EDIT_VIEW);

  EXPECT_EQ(ReadArchive(Archive()),
            (ArchiveContents{{"BIRD.BMP", std::string("bird") + kStandInEdit},
                             {"ANT.JPG", "ant"},
                             {"CAT.XYZ", "cat"}}));
  EXPECT_TRUE(LhasaAccepts(Archive()));
  // The copy lay in a folder of the editor's own under the temporary folder.
  char temporary[MAX_PATH];
  GetTempPathA(sizeof temporary, temporary);
  EXPECT_EQ(Opened().rfind(temporary, 0), 0u) << Opened();
  EXPECT_EQ(Opened().substr(Opened().rfind('\\') + 1), "BIRD.BMP");
  EXPECT_TRUE(OpenedCopyGone());
  EXPECT_TRUE(LibraryReports().empty());
}

// A member in a folder is written into that folder below an edit folder of
// its own, changed there by the outside program, and put back under its
// name into its folder, in its place; one without a folder as before.
TEST_F(EditMemberTest, EachMemberGoesBackUnderItsNameIntoItsFolder) {
  // Serves both as the members to write now and as what the archive must hold after each round.
  // Two members share the file name SKY.BMP, so a copy put back by its bare name would show up as
  // a difference.
  ArchiveContents expected = {{"ANT.JPG", "ant"},
                              {"ART\\SKY.BMP", "sky"},
                              {"ART\\DEEP\\SKY.BMP", "deep"},
                              {"BIRD.BMP", "bird"}};
  std::vector<testsupport::Member> members;
  for (const auto& [name, bytes] : expected) members.push_back({name, bytes});
  testsupport::WriteArchive(Archive(), members);
  SetDlgItemTextA(dialog_.window, IDE_SELECTION, "*");
  char temporary[MAX_PATH];
  GetTempPathA(sizeof temporary, temporary);
  for (auto& [name, bytes] : expected) {
    SCOPED_TRACE(name);
    ChooseRow(IDL_SELECTED_LIST, name.c_str());
    launch_.shellAnswer = 42;
    launch_.shellRuns = "change";
    Click(dialog_.window, IDB_EDIT_VIEW);
    // bytes refers into expected, so the edits add up from round to round, and comparing the whole
    // archive also shows that the members not yet edited did not change.
    bytes += kStandInEdit;
    EXPECT_EQ(ReadArchive(Archive()), expected);
    EXPECT_TRUE(LhasaAccepts(Archive()));
    // The copy lay at the member's path in an edit folder under the
    // temporary folder, which went away with it.
    const std::string opened = Opened();
    EXPECT_EQ(opened.rfind(temporary, 0), 0u) << opened;
    EXPECT_TRUE(opened.ends_with("\\" + name)) << opened;
    EXPECT_EQ(opened.find('\\', std::strlen(temporary)), opened.size() - name.size() - 1)
        << opened;
    EXPECT_FALSE(FileExists(opened.substr(0, opened.size() - name.size() - 1))) << opened;
  }
  // Listed again in its place, in its folder.
  RefillFileLists(dialog_.window);
  EXPECT_EQ(Rows(IDL_ARCHIVE_LIST),
            (std::vector<std::string>{"ANT.JPG", "ART\\SKY.BMP", "ART\\DEEP\\SKY.BMP", "BIRD.BMP"}));
  EXPECT_TRUE(LibraryReports().empty());
}

TEST_F(EditMemberTest, ADoubleClickInTheSelectedListOpensTheMemberToo) {
  SendMessageA(dialog_.window, WM_COMMAND, MAKEWPARAM(IDL_SELECTED_LIST, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(dialog_.Item(IDL_SELECTED_LIST)));
  ASSERT_EQ(launch_.shellCalls.size(), 1u);
  EXPECT_EQ(Opened().substr(Opened().rfind('\\') + 1), "BIRD.BMP");
}

// Equal bytes alone would not reveal a rewrite that stored the same content again, so the
// archive's last write time is compared too.
TEST_F(EditMemberTest, AnUnchangedMemberIsNotRewritten) {
  const std::string before = ReadFile(Archive());
  FILETIME written{}, writtenAfter{};
  HANDLE file = CreateFileA(Archive().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  GetFileTime(file, nullptr, nullptr, &written);
  // This handle does not share writing and would itself prevent a rewrite, so it must be closed
  // before the click.
  CloseHandle(file);
  // Nothing can be started: the shell has no association, the fallback fails.
  Click(dialog_.window, IDB_EDIT_VIEW);
  file = CreateFileA(Archive().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                     nullptr);
  GetFileTime(file, nullptr, nullptr, &writtenAfter);
  CloseHandle(file);

  // Opened() comes from the shell call that was refused, so this shows that the shell was tried
  // too and that the fallback got the same path, in quotes.
  EXPECT_EQ(launch_.commandLines, (std::vector<std::string>{"PBRUSH \"" + Opened() + "\""}));
  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(CompareFileTime(&written, &writtenAfter), 0);
  EXPECT_TRUE(OpenedCopyGone());
}

// A program that ends at once may have handed the file to another one, so its end does not mean
// that the editing is over. The copy must be read for the put-back only after the notice is
// answered.
TEST_F(EditMemberTest, AfterAQuickEndTheEditMadeBeforeDoneIsPutBack) {
  launch_.shellAnswer = 42;
  launch_.shellRuns = "quit";
  ModalScript script;
  // Set up before the click, which does not return until the notice is closed. The last function
  // asks for a window with an OK button, as the step needs one to click.
  script.When(
      LoadText(IDS_EDITOR_HANDED_ON),
      [this](HWND notice) {
        // The program the file was handed to saves it while the notice waits.
        WriteFile(Opened(), "edited later");
        Click(notice, IDOK);
      },
      [](HWND notice) { return GetDlgItem(notice, IDOK) != nullptr; });
  Click(dialog_.window, IDB_EDIT_VIEW);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(ReadArchive(Archive()).front(),
            (std::pair<std::string, std::string>{"BIRD.BMP", "edited later"}));
  EXPECT_TRUE(LhasaAccepts(Archive()));
  EXPECT_TRUE(OpenedCopyGone());
}

TEST_F(EditMemberTest, AFailedPutBackIsReportedAndKeepsTheEditedCopy) {
  launch_.shellAnswer = 42;
  launch_.shellRuns = "quit";
  const std::string before = ReadFile(Archive());
  HANDLE held = INVALID_HANDLE_VALUE;
  ModalScript script;
  script.When(
      LoadText(IDS_EDITOR_HANDED_ON),
      [&](HWND notice) {
        // The moment matters: the member has to be extracted before the archive is locked, and the
        // lock must be there before OK starts the put-back. The copy is changed first, since an
        // unchanged one would not be put back at all.
        WriteFile(Opened(), "edited");
        // Held open with no sharing, the archive cannot be rewritten.
        held = CreateFileA(Archive().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        Click(notice, IDOK);
      },
      [](HWND notice) { return GetDlgItem(notice, IDOK) != nullptr; });
  Click(dialog_.window, IDB_EDIT_VIEW);
  CloseHandle(held);

  EXPECT_EQ(ReadFile(Archive()), before);
  // After a failed put-back this copy alone holds the edit, so it must survive, and the report
  // must name its path.
  EXPECT_EQ(ReadFile(Opened()), "edited");
  const auto reports = LibraryReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].text.find(Opened()), std::string::npos) << reports[0].text;
  std::filesystem::remove_all(Opened().substr(0, Opened().rfind('\\')));
}

TEST_F(EditMemberTest, AFailedExtractionIsReportedAndOpensNothing) {
  // The list names a member the archive no longer holds.
  testsupport::WriteArchive(Archive(), {{"ANT.JPG", "ant"}});
  Click(dialog_.window, IDB_EDIT_VIEW);
  EXPECT_TRUE(launch_.shellCalls.empty());
  const auto reports = LibraryReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].text.find(arvox::ErrorMessage(arvox::ArcError::memberNotFound)),
            std::string::npos);
  EXPECT_EQ(ReadArchive(Archive()), (ArchiveContents{{"ANT.JPG", "ant"}}));
}

// A JPEG has nothing to extract and nothing to put back, so the program gets the path from the
// baggage and changes that file itself, while the archive stays as it was.
TEST_F(ArchiveMaintenanceTest, EditingAJpegBaggageFileOpensItWhereItLiesAndWritesNothingBack) {
  const std::string before = ReadFile(Archive());
  // The baggage file is chosen on its own page, as a person would.
  ASSERT_TRUE(ChoosePage(dialog_.window, 0));
  // A start of -1 searches from the first entry. A choice made by message sends no CBN_SELCHANGE,
  // so the notice a person's choice would cause is sent by hand next.
  SendDlgItemMessageA(dialog_.window, IDC_BAGGAGE_LIST, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>("PHOTO.JPG"));
  SendMessageA(dialog_.window, WM_COMMAND, MAKEWPARAM(IDC_BAGGAGE_LIST, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(dialog_.Item(IDC_BAGGAGE_LIST)));
  SendDlgItemMessageA(dialog_.window, IDL_SELECTED_LIST, LB_SETCURSEL, 0, 0);
  launch_.shellAnswer = 42;
  launch_.shellRuns = "change";
  SendMessageA(dialog_.window, WM_COMMAND, MAKEWPARAM(IDB_EDIT_VIEW, BN_CLICKED),
               reinterpret_cast<LPARAM>(dialog_.Item(IDB_EDIT_VIEW)));

  ASSERT_EQ(launch_.shellCalls.size(), 1u);
  EXPECT_EQ(launch_.shellCalls[0].file, project_.Path("photo.jpg"));
  EXPECT_EQ(ReadFile(project_.Path("photo.jpg")).substr(204), kStandInEdit);
  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_TRUE(LibraryReports().empty());
}

}  // namespace
