// Files dropped onto the real dialog: a synthesized WM_DROPFILES for each
// case, with the baggage answered by the scripted host and the archive
// checked afterwards by the library and by lhasa.
#include "dialog/drops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/control_fields.h"
#include "dialog/messages.h"
#include "tests/dialog/archive_check.h"
#include "tests/dialog/drop_files.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/files.h"
#include "tests/support/ui_script.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const ArchiveContents kPics = {{"BIRD.BMP", "bird"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}};

struct DropCase {
  const char* what;
  int page;
  const char* chosen;                // the baggage entry chosen before the drop, "" for none
  std::vector<std::string> files;    // names in the drop folder
  std::vector<int> answers;          // to the questions asked
  std::vector<WORD> messages;        // texts shown, in order
  std::vector<std::string> baggageAdded;  // names handed to HOST_BAGGAGE_ADD
  ArchiveContents archive;           // PICS.LZH afterwards
};

const DropCase kDropCases[] = {
    {"one archive on any page goes into the baggage", 1, "PICS.LZH", {"MORE.lzh"}, {}, {},
     {"MORE.lzh"}, kPics},
    {"one JPEG on the Baggage page goes into the baggage", 0, "PICS.LZH", {"SUN.JPG"}, {}, {},
     {"SUN.JPG"}, kPics},
    {"one JPEG on the Files page goes into the archive, unasked", 1, "PICS.LZH", {"SUN.JPG"}, {},
     {}, {}, {kPics[0], kPics[1], kPics[2], {"SUN.JPG", "SUN.JPG bytes"}}},
    {"two archives go into the archive as members", 1, "PICS.LZH", {"A.LZH", "B.LZH"}, {}, {}, {},
     {kPics[0], kPics[1], kPics[2], {"A.LZH", "A.LZH bytes"}, {"B.LZH", "B.LZH bytes"}}},
    {"on the Options page 2012 is asked first, Yes adds", 2, "PICS.LZH", {"bird.bmp", "NEW.PAL"},
     {IDYES}, {IDS_NOT_FOR_BAGGAGE}, {},
     {{"BIRD.BMP", "bird.bmp bytes"}, kPics[1], kPics[2], {"NEW.PAL", "NEW.PAL bytes"}}},
    {"on the Baggage page No to 2012 adds nothing", 0, "PICS.LZH", {"NEW.PAL"}, {IDNO},
     {IDS_NOT_FOR_BAGGAGE}, {}, kPics},
    {"without a chosen baggage file: 2004", 1, "", {"NEW.PAL"}, {}, {IDS_NO_BAGGAGE_FILE}, {}, kPics},
    {"onto a JPEG baggage file: nothing, unsaid", 0, "PHOTO.JPG", {"NEW.PAL", "B.BMP"}, {}, {}, {},
     kPics},
};

TEST(DropsTest, EachDropGoesWhereItsCaseSays) {
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.what);
    TestProject project;
    UiScript ui;
    for (int answer : c.answers) ui.Answer(answer);
    TestDialog dialog({.control = "!PICS.LZH;;"});
    ASSERT_TRUE(ChoosePage(dialog.window, c.page));
    SendDlgItemMessageA(dialog.window, IDC_BAGGAGE_LIST, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(c.chosen));
    if (*c.chosen == '\0')
      SendDlgItemMessageA(dialog.window, IDC_BAGGAGE_LIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    testsupport::TempFolder dropped;
    std::vector<std::string> paths;
    for (const std::string& name : c.files) {
      paths.push_back(dropped / name);
      WriteFile(paths.back(), name + " bytes");
    }
    SendMessageA(dialog.window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);

    std::vector<std::string> shown;
    for (WORD id : c.messages) shown.push_back(LoadText(id));
    EXPECT_EQ(ui.MessageTexts(), shown);
    std::vector<std::string> added;
    for (const HostRequest& request : project.host.RequestsOf(HOST_BAGGAGE_ADD)) {
      added.push_back(request.text.substr(request.text.rfind('\\') + 1));
      EXPECT_EQ(request.argument, 144);
    }
    EXPECT_EQ(added, c.baggageAdded);
    EXPECT_EQ(ReadArchive(project.Path("PICS.LZH")), c.archive);
    EXPECT_TRUE(LhasaAccepts(project.Path("PICS.LZH")));
  }
}

std::string ChosenEntry(HWND dialog) {
  const int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  return entry == CB_ERR ? "(none)" : ComboEntryText(dialog, IDC_BAGGAGE_LIST, entry);
}

struct LongPathCase {
  int page;
  const char* name;
};

TEST(DropsTest, AFileForTheBaggageWithAPathOver143CharactersIsRefusedWithAMessage) {
  for (const LongPathCase& c : {LongPathCase{1, "MORE.LZH"}, LongPathCase{0, "SUN.JPG"}}) {
    SCOPED_TRACE(c.name);
    TestProject project;
    UiScript ui;
    TestDialog dialog;
    ASSERT_TRUE(ChoosePage(dialog.window, c.page));
    testsupport::TempFolder dropped;
    const std::string folder = dropped / std::string(140, 'D');
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\" + c.name;
    WriteFile(path, "long");
    ASSERT_GT(path.size(), 143u);
    SendMessageA(dialog.window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{LoadText(IDS_PATH_TOO_LONG)});
    EXPECT_TRUE(project.host.RequestsOf(HOST_BAGGAGE_ADD).empty());
    // The author's choice and what it shows stay.
    EXPECT_EQ(ChosenEntry(dialog.window), "PICS.LZH");
    EXPECT_EQ(ListRowCount(dialog.window, IDL_ARCHIVE_LIST), 3);
    EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 1);
  }
}

TEST(DropsTest, AnArchiveDroppedIntoTheBaggageSetsTheFilesPageAgain) {
  TestProject project;
  UiScript ui;
  TestDialog dialog;
  testsupport::TempFolder dropped;
  WriteFile(dropped / "MORE.LZH", std::string(1, '\0'));
  SendMessageA(dialog.window, WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({dropped / "MORE.LZH"})), 0);
  EXPECT_EQ(project.host.RequestsOf(HOST_BAGGAGE_ADD).size(), 1u);
  EXPECT_EQ(ChosenEntry(dialog.window), "(none)");
  // Nothing is chosen now: a click on the Files tab does not choose it, so
  // no page change is refused with 2004 either.
  HWND pages = dialog.Item(IDC_PAGES);
  RECT tab{};
  ASSERT_TRUE(SendMessageA(pages, PGM_GETTABRECT, 1, reinterpret_cast<LPARAM>(&tab)));
  const LPARAM middle = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessageA(pages, WM_LBUTTONUP, 0, middle);
  EXPECT_EQ(CurrentPage(dialog.window), 0);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(DropsTest, AFailingFileIsReportedAndTheNextStillGoesIn) {
  TestProject project;
  UiScript ui;
  TestDialog dialog({.control = "!PICS.LZH;;"});
  ASSERT_TRUE(ChoosePage(dialog.window, 1));
  testsupport::TempFolder dropped;
  const std::vector<std::string> paths = {dropped / "ONE.BMP", dropped / "TWO.BMP",
                                          dropped / "THREE.BMP"};
  for (const std::string& path : paths) WriteFile(path, path);
  // Held open with no sharing, the second file cannot be read.
  HANDLE held = CreateFileA(paths[1].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  SendMessageA(dialog.window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  CloseHandle(held);

  EXPECT_EQ(ReadArchive(project.Path("PICS.LZH")),
            (ArchiveContents{kPics[0], kPics[1], kPics[2], {"ONE.BMP", paths[0]},
                             {"THREE.BMP", paths[2]}}));
  const auto boxes = ui.CallsOf("MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ARVOX");
  EXPECT_NE(boxes[0].text.find(paths[1]), std::string::npos) << boxes[0].text;
  // The lists show the members that went in; the selection is not changed.
  EXPECT_EQ(SendDlgItemMessageA(dialog.window, IDL_ARCHIVE_LIST, LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(ControlText(dialog.window, IDE_SELECTION), "*");
}

}  // namespace
