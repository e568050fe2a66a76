#include "dialog/files_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
