#include "dialog/edit_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/modal_script.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/ui_script.h"

namespace {

TEST(EditDialogTest, InitialisationKeepsTheRecordAcceptsDropsAndShowsTheNotice) {
  TestDialog dialog;
  ASSERT_NE(dialog.window, nullptr);
  EXPECT_EQ(DialogRecord(dialog.window), &dialog.record);
  EXPECT_TRUE(GetWindowLongA(dialog.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(WindowText(GetDlgItem(dialog.Item(IDW_STATUS), IDT_STATUS_TEXT)), kProductNotice);
}

// What the dialog window still had when its destruction ended.
WNDPROC g_dialogWindowProc = nullptr;
LONG g_exStyleAtEnd = 0;

LRESULT CALLBACK WatchEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) g_exStyleAtEnd = GetWindowLongA(window, GWL_EXSTYLE);
  return CallWindowProcA(g_dialogWindowProc, window, message, wParam, lParam);
}

TEST(EditDialogTest, DestructionClosesTheHelpAndStopsTakingDrops) {
  UiScript ui;
  TestDialog dialog;
  g_dialogWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(dialog.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchEnd)));
  DestroyWindow(dialog.window);

  const auto help = ui.HelpCalls();
  ASSERT_EQ(help.size(), 1u);
  const UiCall& quit = help[0];
  EXPECT_EQ(quit.owner, dialog.window);
  EXPECT_EQ(quit.text, "C:\\EDITOR\\PIBRED.HLP");
  EXPECT_EQ(quit.kind, static_cast<UINT>(HELP_QUIT));
  EXPECT_FALSE(g_exStyleAtEnd & WS_EX_ACCEPTFILES);
}

TEST(EditDialogTest, OwnerDrawnRowsAre15PixelsHigh) {
  TestDialog dialog;
  EXPECT_EQ(SendMessageA(dialog.Item(IDL_ARCHIVE_LIST), LB_GETITEMHEIGHT, 0, 0), 15);
  EXPECT_EQ(SendMessageA(dialog.Item(IDL_SELECTED_LIST), LB_GETITEMHEIGHT, 0, 0), 15);
  EXPECT_EQ(SendMessageA(dialog.Item(IDC_TRANSPARENT_COLOUR), CB_GETITEMHEIGHT, 0, 0), 15);
}

// Every notification that reaches EditDialogProc, as it arrives.
struct Notification {
  int id;
  int code;
  HWND from;
};
std::vector<Notification> g_notifications;

INT_PTR CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND)
    g_notifications.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
  return EditDialogProc(window, message, wParam, lParam);
}

enum class Act { Click, Type, ListDown, ComboDown };

struct PageControl {
  int page;
  int id;
  Act act;
  int code;
};

// What a person does to each control of the three pages, and what the control
// then tells its dialog.
const PageControl kPageControls[] = {
    {0, IDC_BAGGAGE_LIST, Act::ComboDown, CBN_SELCHANGE},
    {0, IDE_MACRO, Act::Type, EN_CHANGE},
    {0, IDB_PICK_MACRO, Act::Click, BN_CLICKED},
    {0, IDB_ADD_ARCHIVE, Act::Click, BN_CLICKED},
    {0, IDB_REMOVE_ARCHIVE, Act::Click, BN_CLICKED},
    {1, IDL_ARCHIVE_LIST, Act::ListDown, LBN_SELCHANGE},
    {1, IDL_SELECTED_LIST, Act::ListDown, LBN_SELCHANGE},
    {1, IDB_ADD_FILE, Act::Click, BN_CLICKED},
    {1, IDB_REMOVE_FROM_ARCHIVE, Act::Click, BN_CLICKED},
    {1, IDB_EDIT_VIEW, Act::Click, BN_CLICKED},
    {1, IDB_UNSELECT_FILE, Act::Click, BN_CLICKED},
    {1, IDE_SELECTION, Act::Type, EN_CHANGE},
    {1, IDB_SELECT_ALL, Act::Click, BN_CLICKED},
    {1, IDB_UNSELECT, Act::Click, BN_CLICKED},
    {1, IDB_SELECT, Act::Click, BN_CLICKED},
    {1, IDB_CLEAR_SELECTION, Act::Click, BN_CLICKED},
    {2, IDC_PALETTE, Act::ComboDown, CBN_SELCHANGE},
    {2, IDE_EXTRA_COLOURS, Act::Type, EN_CHANGE},
    {2, IDE_ADVANCE_RATE, Act::Type, EN_CHANGE},
    {2, IDX_SCROLL_BAR, Act::Click, BN_CLICKED},
    {2, IDX_START_ON_CLICK, Act::Click, BN_CLICKED},
    {2, IDR_CHARACTER, Act::Click, BN_CLICKED},
    {2, IDR_LEFT, Act::Click, BN_CLICKED},
    {2, IDR_RIGHT, Act::Click, BN_CLICKED},
    {2, IDC_TRANSPARENT_COLOUR, Act::ComboDown, CBN_SELCHANGE},
    {2, IDX_METAFILE_LAST_FRAME, Act::Click, BN_CLICKED},
    {2, IDX_PLAY_ONCE, Act::Click, BN_CLICKED},
    {2, IDX_BUTTON_BORDER, Act::Click, BN_CLICKED},
    {2, IDX_NON_PRINTABLE, Act::Click, BN_CLICKED},
};

void Provoke(HWND control, Act act) {
  switch (act) {
    case Act::Click: SendMessageA(control, BM_CLICK, 0, 0); break;
    case Act::Type:
      SendMessageA(control, WM_CHAR, '1', 0);
      break;
    case Act::ListDown:
      SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A.BMP"));
      SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("B.BMP"));
      SendMessageA(control, WM_KEYDOWN, VK_DOWN, 0);
      break;
    case Act::ComboDown:
      SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A.LZH"));
      SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("B.LZH"));
      SendMessageA(control, WM_KEYDOWN, VK_DOWN, 0);
      break;
  }
}

TEST(EditDialogTest, EveryPageControlIsTheDialogsAndNotifiesIt) {
  UiScript ui;
  ui.Answer(IDNO);  // the question of "Remove selected archive"
  ui.Answer(IDNO);  // and that of "Remove from archive"
  TestProject project;
  // The names the baggage list is given below, readable like PICS.LZH.
  project.host.baggage.push_back({"A.LZH", project.Path("PICS.LZH")});
  project.host.baggage.push_back({"B.LZH", project.Path("PICS.LZH")});
  TestDialog dialog({.control = "!A.LZH;BIRD;", .proc = RecordingProc});
  for (const PageControl& page : kPageControls) {
    SCOPED_TRACE(page.id);
    ASSERT_TRUE(ChoosePage(dialog.window, page.page));
    HWND control = dialog.Item(page.id);
    ASSERT_NE(control, nullptr);
    g_notifications.clear();
    Provoke(control, page.act);
    bool told = false;
    for (const Notification& n : g_notifications)
      told |= n.id == page.id && n.code == page.code && n.from == control;
    EXPECT_TRUE(told);
  }
}

class HelpTest : public testing::TestWithParam<int> {};

TEST_P(HelpTest, HelpOpensTheContextOfTheCurrentPage) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  ASSERT_TRUE(ChoosePage(dialog.window, GetParam()));
  Click(dialog.window, IDB_HELP);

  const auto help = ui.HelpCalls();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].owner, dialog.window);
  EXPECT_EQ(help[0].text, "C:\\EDITOR\\PIBRED.HLP");
  EXPECT_EQ(help[0].kind, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help[0].data, static_cast<ULONG_PTR>(3001 + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpTest, testing::Values(0, 1, 2));

TEST(EditDialogTest, AboutBoxClosesOnItsOkButtonOnly) {
  TestDialog dialog;
  ModalScript script;
  bool clickedOk = false;
  script.When("About Pibrel Editor", [](HWND about) { SendMessageA(about, WM_COMMAND, IDB_CANCEL, 0); });
  // Runs only when the command 2 left the box open.
  script.When("About Pibrel Editor", [&](HWND about) {
    clickedOk = true;
    Click(about, IDB_OK);
  });
  Click(dialog.window, IDB_ABOUT);
  EXPECT_TRUE(clickedOk);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(IsWindow(dialog.window));
}

}  // namespace
