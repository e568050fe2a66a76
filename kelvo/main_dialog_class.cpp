// The main dialog's class: the standard dialog that also gets a WM_TIMER a
// few times a second and keeps the info line along its bottom.
#include <string>

#include "kelvo/info_line.h"
#include "kelvo/kelvo.h"
#include "kelvo/class_registration.h"

namespace {

// Timer ids belong to the window, so one the dialog's own procedure sets with
// the same id would replace this one: "KL" keeps clear of the small numbers
// dialogs use.
constexpr UINT_PTR kTickTimer = 0x4B4C;
constexpr UINT kTickMilliseconds = 250;
constexpr char kDefaultNotice[] = "Pibrel Editor for ForeHelp";

WNDPROC g_dialogProc = nullptr;

// Kept after the standard dialog's own window bytes.
struct MainDialogState {
  std::string notice;  // what the line shows when no control has a text
};

MainDialogState* StateOf(HWND dialog) {
  return reinterpret_cast<MainDialogState*>(GetWindowLongPtrA(dialog, DLGWINDOWEXTRA));
}

LRESULT OnInitDialog(HWND dialog, WPARAM wParam, LPARAM lParam) {
  auto* state = new MainDialogState{kDefaultNotice};
  SetWindowLongPtrA(dialog, DLGWINDOWEXTRA, reinterpret_cast<LONG_PTR>(state));
  CreateInfoLine(dialog, kDefaultNotice);
  SetTimer(dialog, kTickTimer, kTickMilliseconds, nullptr);
  const LRESULT result = CallWindowProcA(g_dialogProc, dialog, WM_INITDIALOG, wParam, lParam);
  // The dialog's procedure may have put its own product notice in the line.
  char notice[256];
  HWND text = GetDlgItem(GetDlgItem(dialog, IDW_STATUS), IDT_STATUS_TEXT);
  if (text != nullptr && GetWindowTextA(text, notice, sizeof notice) > 0) state->notice = notice;
  return result;
}

LRESULT CALLBACK MainDialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  MainDialogState* state = StateOf(dialog);
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, wParam, lParam);
    case WM_TIMER:
    case WM_SETCURSOR:
      if (state != nullptr) UpdateInfoLine(dialog, state->notice.c_str());
      break;
    case WM_DESTROY:
      KillTimer(dialog, kTickTimer);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(dialog, DLGWINDOWEXTRA, 0);
      delete state;
      break;
  }
  return CallWindowProcA(g_dialogProc, dialog, message, wParam, lParam);
}

}  // namespace

bool RegisterMainDialogClass(HINSTANCE library) {
  return RegisterDialogBasedClass(library, KELVO_DIALOG_CLASS, MainDialogClassProc,
                                  sizeof(LONG_PTR), g_dialogProc);
}
