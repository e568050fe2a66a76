#include "dialog/edit_dialog.h"

#include <shellapi.h>

#include "dialog/about_dialog.h"
#include "dialog/preview.h"
#include "dialog/ui_seam.h"
#include "resources/resource_ids.h"

constexpr UINT kItemHeight = 15;

EditRecord* DialogRecord(HWND dialog) {
  return reinterpret_cast<EditRecord*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

static void OnInitDialog(HWND dialog, LPARAM record) {
  SetWindowLongPtrA(dialog, DWLP_USER, record);
  DragAcceptFiles(dialog, TRUE);
  // The status line is the dialog class's; without it the notice is not shown.
  if (HWND status = GetDlgItem(dialog, IDW_STATUS))
    SetDlgItemTextA(status, IDT_STATUS_TEXT, kProductNotice);
}

static void OpenHelp(HWND dialog) {
  const auto page = static_cast<WORD>(SendDlgItemMessageA(dialog, IDC_PAGES, PGM_GETPAGE, 0, 0));
  g_ui.winHelp(dialog, DialogRecord(dialog)->helpPath, HELP_CONTEXT, IDH_BAGGAGE + page);
}

// Until the pages can be stored, OK refuses and the dialog stays open: ending
// with 1 would tell the host that a new control string was written.
static INT_PTR OnOk() { return TRUE; }

static INT_PTR OnCommand(HWND dialog, WORD id) {
  switch (id) {
    case IDB_OK: return OnOk();
    case IDB_CANCEL: EndDialog(dialog, END_CANCEL); break;
    case IDB_OTHER_DLL: EndDialog(dialog, END_OTHER_DLL); break;
    case IDB_HELP: OpenHelp(dialog); break;
    case IDB_ABOUT: ShowAbout(dialog); break;
  }
  return FALSE;
}

static INT_PTR OnMeasureItem(LPARAM measure) {
  reinterpret_cast<MEASUREITEMSTRUCT*>(measure)->itemHeight = kItemHeight;
  return TRUE;
}

static void OnDestroy(HWND dialog) {
  // A dialog whose creation failed is destroyed before it was initialised.
  if (const EditRecord* record = DialogRecord(dialog))
    g_ui.winHelp(dialog, record->helpPath, HELP_QUIT, 0);
  DragAcceptFiles(dialog, FALSE);
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog, lParam); break;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    case WM_MEASUREITEM: return OnMeasureItem(lParam);
    case WM_TIMER: RefreshPreview(dialog); break;
    // Nothing takes drops yet; the drop's memory is still released.
    case WM_DROPFILES: DragFinish(reinterpret_cast<HDROP>(wParam)); break;
    case WM_DESTROY: OnDestroy(dialog); break;
  }
  return FALSE;
}
