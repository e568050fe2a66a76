#include "dialog/selection_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/control_fields.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/ui_script.h"

namespace {

constexpr char kSelectionFull[] =
    "The file selection string has reached its maximum length. You cannot add more files by "
    "extending the select string. Try to build groups of files and select them by the beginning "
    "of the filename";

std::string Selection(const TestDialog& dialog) { return ControlText(dialog.window, IDE_SELECTION); }

void ChooseRow(const TestDialog& dialog, int list, const std::string& text) {
  const LRESULT row = SendMessageA(dialog.Item(list), LB_FINDSTRINGEXACT, -1,
                                   reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_NE(row, LB_ERR) << text;
  SendMessageA(dialog.Item(list), LB_SETCURSEL, row, 0);
}

// An archive of the given members in the project's baggage as ABC.LZH.
struct MembersProject : TestProject {
  explicit MembersProject(const std::vector<std::string>& names) {
    std::vector<testsupport::Member> members;
    for (const std::string& name : names) members.push_back({name, name});
    testsupport::WriteArchive(Path("ABC.LZH"), members);
    host.baggage.push_back({"ABC.LZH", Path("ABC.LZH")});
  }
};

struct AddCase {
  const char* selection;
  const char* row;
  const char* after;
};

TEST(SelectionCommandsTest, AddAppendsTheChosenRowUnlessTheSelectionTakesItAlready) {
  const AddCase cases[] = {
      {"", "ABC01.BMP", "ABC01.BMP"},
      {"XYZ", "ABC01.BMP", "XYZ/ABC01.BMP"},
      {"ABC", "ABC01.BMP", "ABC"},  // a beep, no change
      {"*", "ABC01.BMP", "*"},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.selection);
    UiScript ui;
    MembersProject project({"ABC01.BMP", "XYZ.BMP"});
    TestDialog dialog({.control = "!ABC.LZH;;"});
    SetDlgItemTextA(dialog.window, IDE_SELECTION, c.selection);
    ChooseRow(dialog, IDL_ARCHIVE_LIST, c.row);
    Click(dialog.window, IDB_SELECT);
    EXPECT_EQ(Selection(dialog), c.after);
    EXPECT_TRUE(ui.Calls().empty());
  }
}

TEST(SelectionCommandsTest, ADoubleClickOnAMemberAddsIt) {
  MembersProject project({"ABC01.BMP", "XYZ.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;;"});
  SetDlgItemTextA(dialog.window, IDE_SELECTION, "");
  ChooseRow(dialog, IDL_ARCHIVE_LIST, "XYZ.BMP");
  SendMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(IDL_ARCHIVE_LIST, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(dialog.Item(IDL_ARCHIVE_LIST)));
  EXPECT_EQ(Selection(dialog), "XYZ.BMP");
  EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 1);
}

TEST(SelectionCommandsTest, AddWithoutAChosenRowDoesNothing) {
  MembersProject project({"ABC01.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;Q;"});
  EXPECT_EQ(AddToSelection(dialog.window), 0);
  EXPECT_EQ(Selection(dialog), "Q");
}

TEST(SelectionCommandsTest, ASelectionThatWouldGrowPast199CharactersIsRefused) {
  UiScript ui;
  MembersProject project({"ABCDE.BMP"});
  const std::string full(190, 'Q');
  TestDialog dialog({.control = "!ABC.LZH;" + full + ";", .bufferSize = 512});
  ChooseRow(dialog, IDL_ARCHIVE_LIST, "ABCDE.BMP");
  EXPECT_EQ(AddToSelection(dialog.window), 1);
  EXPECT_EQ(Selection(dialog), full);
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kSelectionFull});
  EXPECT_EQ(ui.Calls()[0].caption, "Pibrel");
}

TEST(SelectionCommandsTest, SelectAllAddsEveryRowAndEndsOnTheLast) {
  UiScript ui;
  MembersProject project({"A.BMP", "B.BMP", "C.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;B;"});
  Click(dialog.window, IDB_SELECT_ALL);
  EXPECT_EQ(Selection(dialog), "B/A.BMP/C.BMP");
  EXPECT_EQ(ListCurrentRow(dialog.window, IDL_ARCHIVE_LIST), 2);
  EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 3);
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(SelectionCommandsTest, SelectAllStopsAtTheFirstRefusalWithOneMessage) {
  UiScript ui;
  MembersProject project({"AAAAAAAA.BMP", "BBBBBBBB.BMP", "CCCCCCCC.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;" + std::string(180, 'Q') + ";", .bufferSize = 512});
  Click(dialog.window, IDB_SELECT_ALL);
  EXPECT_EQ(Selection(dialog), std::string(180, 'Q') + "/AAAAAAAA.BMP");
  EXPECT_EQ(ListCurrentRow(dialog.window, IDL_ARCHIVE_LIST), 1);
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kSelectionFull});
}

TEST(SelectionCommandsTest, UnselectTakesOutEveryTokenTheMemberBeginsWith) {
  MembersProject project({"ABC01.BMP", "ABC02.BMP", "DEF.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;ABC/DEF/ABC01;"});
  ChooseRow(dialog, IDL_SELECTED_LIST, "ABC01.BMP");
  Click(dialog.window, IDB_UNSELECT_FILE);
  EXPECT_EQ(Selection(dialog), "DEF");
  EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 1);
  EXPECT_EQ(ListRowText(dialog.window, IDL_SELECTED_LIST, 0), "DEF.BMP");
  // "&<" does the same; without a chosen row nothing happens.
  Click(dialog.window, IDB_UNSELECT);
  EXPECT_EQ(Selection(dialog), "DEF");
}

TEST(SelectionCommandsTest, ClearEmptiesTheSelectionAndTheSelectedList) {
  MembersProject project({"A.BMP", "B.BMP"});
  TestDialog dialog({.control = "!ABC.LZH;*;"});
  ASSERT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 2);
  Click(dialog.window, IDB_CLEAR_SELECTION);
  EXPECT_EQ(Selection(dialog), "");
  EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 0);
  EXPECT_EQ(dialog.record.selectedCount, 0);
  EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDB_CLEAR_SELECTION)));
}

}  // namespace
