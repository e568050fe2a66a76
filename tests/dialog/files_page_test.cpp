#include "dialog/files_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arvox/archive_ops.h"

#include "dialog/control_fields.h"
#include "tests/dialog/list_rows.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/ui_script.h"

namespace {

bool Enabled(const TestDialog& dialog, int id) { return IsWindowEnabled(dialog.Item(id)); }

using Rows_ = std::vector<std::string>;

TEST(FilesPageTest, ListsEveryMemberInOrderAndTheSelectedOnesSorted) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;A/CA;"});
  EXPECT_EQ(Rows(dialog.window, IDL_ARCHIVE_LIST), (Rows_{"BIRD.BMP", "ANT.JPG", "CAT.XYZ"}));
  EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), (Rows_{"ANT.JPG", "CAT.XYZ"}));
  EXPECT_EQ(dialog.record.selectedCount, 2);
  EXPECT_EQ(dialog.record.unknownKindSeen, 1);
  EXPECT_TRUE(Enabled(dialog, IDB_CLEAR_SELECTION));
  EXPECT_TRUE(Enabled(dialog, IDB_SELECT_ALL));
  for (int id : {IDB_SELECT, IDB_REMOVE_FROM_ARCHIVE, IDB_EDIT_VIEW, IDB_UNSELECT_FILE, IDB_UNSELECT})
    EXPECT_FALSE(Enabled(dialog, id)) << id;

  // Choosing a row enables the buttons that act on it, list by list.
  SendMessageA(dialog.Item(IDL_ARCHIVE_LIST), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_TRUE(Enabled(dialog, IDB_SELECT));
  EXPECT_TRUE(Enabled(dialog, IDB_REMOVE_FROM_ARCHIVE));
  EXPECT_FALSE(Enabled(dialog, IDB_EDIT_VIEW));
  SendMessageA(dialog.Item(IDL_SELECTED_LIST), WM_KEYDOWN, VK_DOWN, 0);
  for (int id : {IDB_EDIT_VIEW, IDB_UNSELECT_FILE, IDB_UNSELECT}) EXPECT_TRUE(Enabled(dialog, id));
}

TEST(FilesPageTest, EveryKeystrokeInTheSelectionRefillsTheSelectedList) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;;"});
  SetDlgItemTextA(dialog.window, IDE_SELECTION, "");
  EXPECT_TRUE(Rows(dialog.window, IDL_SELECTED_LIST).empty());
  EXPECT_FALSE(Enabled(dialog, IDB_CLEAR_SELECTION));
  HWND field = dialog.Item(IDE_SELECTION);
  const std::vector<std::pair<char, Rows_>> steps = {
      {'A', {"ANT.JPG"}}, {'/', {"ANT.JPG"}}, {'C', {"ANT.JPG", "CAT.XYZ"}}};
  for (const auto& [key, rows] : steps) {
    SendMessageA(field, WM_CHAR, key, 0);
    EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), rows) << key;
  }
  EXPECT_EQ(dialog.record.selectedCount, 2);
}

TEST(FilesPageTest, StarSelectsEveryMember) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;*;"});
  EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), (Rows_{"ANT.JPG", "BIRD.BMP", "CAT.XYZ"}));
  EXPECT_EQ(dialog.record.selectedCount, 3);
}

TEST(FilesPageTest, AJpegBaggageFileIsOneRowAndKeepsTheFilesPageClosed) {
  TestProject project;
  TestDialog dialog({.control = "!PHOTO.JPG;;"});
  const std::string row = CharUpperA(std::string(project.Path("photo.jpg")).data());
  EXPECT_EQ(Rows(dialog.window, IDL_ARCHIVE_LIST), (Rows_{row}));
  EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), (Rows_{row}));
  EXPECT_EQ(dialog.record.selectedCount, 1);
  EXPECT_EQ(dialog.record.unknownKindSeen, 0);
  EXPECT_FALSE(ChoosePage(dialog.window, 1));
  EXPECT_TRUE(ChoosePage(dialog.window, 2));
}

TEST(FilesPageTest, ChoosingAnotherBaggageFileRefillsBothListsAndTheFilesPage) {
  TestProject project;
  TestDialog dialog({.control = "!PHOTO.JPG;B;"});
  HWND baggage = dialog.Item(IDC_BAGGAGE_LIST);
  SendMessageA(baggage, CB_SETCURSEL, SendMessageA(baggage, CB_FINDSTRINGEXACT, -1,
                                                   reinterpret_cast<LPARAM>("PICS.LZH")), 0);
  SendMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(IDC_BAGGAGE_LIST, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(baggage));
  EXPECT_EQ(Rows(dialog.window, IDL_ARCHIVE_LIST), (Rows_{"BIRD.BMP", "ANT.JPG", "CAT.XYZ"}));
  EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), (Rows_{"BIRD.BMP"}));
  EXPECT_TRUE(ChoosePage(dialog.window, 1));
}

TEST(FilesPageTest, AMissingBaggageFileListsNothingAndSaysNothing) {
  UiScript ui;
  ScriptHost host;
  host.baggage.push_back({"GONE.LZH", "C:\\NOWHERE\\GONE.LZH"});
  TestDialog dialog({.control = "!GONE.LZH;*;"});
  EXPECT_TRUE(Rows(dialog.window, IDL_ARCHIVE_LIST).empty());
  EXPECT_TRUE(Rows(dialog.window, IDL_SELECTED_LIST).empty());
  EXPECT_FALSE(Enabled(dialog, IDB_SELECT_ALL));
  EXPECT_TRUE(ui.Calls().empty());
}

// What another program may do to the archive while the dialog is open.
struct OutsideChange {
  const char* what;
  std::function<void(const TestProject&)> change;
  Rows_ rows;  // list 1008 after the next keystroke, every member selected
  bool changedLongAgo = true;  // the archive's state before the change
};

void ReplaceInPlace(const TestProject& project, const std::string& bytes) {
  // The same file, written over: only its contents and write time change.
  testsupport::WriteFile(project.Path("PICS.LZH"), bytes);
}

std::string SameSizeArchive(const TestProject& project) {
  const std::string other = project.Path("OTHER.LZH");
  testsupport::WriteArchive(other, {{"WORM.BMP", "worm"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}});
  return other;
}

const OutsideChange kOutsideChanges[] = {
    {"a member added",
     [](const TestProject& project) {
       testsupport::WriteFile(project.Path("DOG.PAL"), "dog");
       ASSERT_EQ(arvox::AddFile(project.Path("PICS.LZH").c_str(), project.Path("DOG.PAL").c_str()),
                 arvox::ArcError::none);
     },
     {"ANT.JPG", "BIRD.BMP", "CAT.XYZ", "DOG.PAL"}},
    {"a member removed",
     [](const TestProject& project) {
       ASSERT_EQ(arvox::DeleteMember(project.Path("PICS.LZH").c_str(), "ANT.JPG"),
                 arvox::ArcError::none);
     },
     {"BIRD.BMP", "CAT.XYZ"}},
    {"the file written over by one of the same size",
     [](const TestProject& project) {
       const std::string bytes = testsupport::ReadFile(SameSizeArchive(project));
       ASSERT_EQ(bytes.size(), testsupport::ReadFile(project.Path("PICS.LZH")).size());
       ReplaceInPlace(project, bytes);
     },
     {"ANT.JPG", "CAT.XYZ", "WORM.BMP"}},
    {"the file replaced by another of the same size and time",
     [](const TestProject& project) {
       const std::string other = SameSizeArchive(project);
       testsupport::DateBack(other);
       ASSERT_TRUE(MoveFileExA(other.c_str(), project.Path("PICS.LZH").c_str(),
                               MOVEFILE_REPLACE_EXISTING));
     },
     {"ANT.JPG", "CAT.XYZ", "WORM.BMP"}},
    // Within one tick of the clock a file's write time may not move at all.
    {"a file written a moment ago written over with its write time kept",
     [](const TestProject& project) {
       const std::string bytes = testsupport::ReadFile(SameSizeArchive(project));
       HANDLE file = CreateFileA(project.Path("PICS.LZH").c_str(), GENERIC_READ | GENERIC_WRITE,
                                 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
       ASSERT_NE(file, INVALID_HANDLE_VALUE);
       FILETIME written;
       GetFileTime(file, nullptr, nullptr, &written);
       DWORD done = 0;
       WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
       SetFileTime(file, nullptr, nullptr, &written);
       CloseHandle(file);
     },
     {"ANT.JPG", "CAT.XYZ", "WORM.BMP"},
     false},
};

TEST(FilesPageTest, AKeystrokeShowsWhatAnotherProgramChangedInTheArchive) {
  for (const OutsideChange& outside : kOutsideChanges) {
    SCOPED_TRACE(outside.what);
    TestProject project;
    // An archive last changed long ago, whose directory the dialog may keep.
    if (outside.changedLongAgo) testsupport::DateBack(project.Path("PICS.LZH"));
    TestDialog dialog({.control = "!PICS.LZH;*;"});
    HWND field = dialog.Item(IDE_SELECTION);
    SendMessageA(field, EM_SETSEL, 1, 1);
    SendMessageA(field, WM_CHAR, '/', 0);
    ASSERT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), (Rows_{"ANT.JPG", "BIRD.BMP", "CAT.XYZ"}));

    outside.change(project);
    SendMessageA(field, WM_CHAR, 'A', 0);
    EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), outside.rows);
    EXPECT_EQ(dialog.record.selectedCount, static_cast<SHORT>(outside.rows.size()));
  }
}

// Rows changed one by one must come out as a refill would leave them.
TEST(FilesPageTest, SelectedRowsFollowTheSelectionInTheListsOrderWithNoCurrentRow) {
  TestProject project;
  testsupport::DateBack(project.Path("PICS.LZH"));
  TestDialog dialog({.control = "!PICS.LZH;*;"});
  const std::vector<std::pair<const char*, Rows_>> steps = {
      {"*", {"ANT.JPG", "BIRD.BMP", "CAT.XYZ"}}, {"B/C", {"BIRD.BMP", "CAT.XYZ"}},
      {"A/C", {"ANT.JPG", "CAT.XYZ"}},          {"A", {"ANT.JPG"}},
      {"A/B/C", {"ANT.JPG", "BIRD.BMP", "CAT.XYZ"}}, {"", {}}, {"C", {"CAT.XYZ"}}};
  for (const auto& [selection, rows] : steps) {
    SendMessageA(dialog.Item(IDL_SELECTED_LIST), LB_SETCURSEL, 0, 0);
    SetDlgItemTextA(dialog.window, IDE_SELECTION, selection);
    EXPECT_EQ(Rows(dialog.window, IDL_SELECTED_LIST), rows) << selection;
    EXPECT_EQ(ListCurrentRow(dialog.window, IDL_SELECTED_LIST), LB_ERR) << selection;
    EXPECT_FALSE(Enabled(dialog, IDB_EDIT_VIEW)) << selection;
  }
}

}  // namespace
