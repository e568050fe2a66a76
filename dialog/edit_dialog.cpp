#include "dialog/edit_dialog.h"

#include <shellapi.h>

#include "dialog/about_dialog.h"
#include "dialog/archive_maintenance.h"
#include "dialog/baggage_page.h"
#include "dialog/dialog_pages.h"
#include "dialog/dialog_record.h"
#include "dialog/drops.h"
#include "dialog/file_list_state.h"
#include "dialog/file_rows.h"
#include "dialog/files_page.h"
#include "dialog/load_save.h"
#include "dialog/options_page.h"
#include "dialog/row_deletions.h"
#include "dialog/ui_seam.h"
#include "resources/resource_ids.h"

constexpr UINT kItemHeight = 15;

static void OnInitDialog(HWND dialog, LPARAM record) {
  SetWindowLongPtrA(dialog, DWLP_USER, record);
  AnswerRowDeletionsAtOnce(dialog);
  ReadControlString(dialog);
  DragAcceptFiles(dialog, TRUE);
  // The status line is the dialog class's; without it the notice is not shown.
  if (HWND status = GetDlgItem(dialog, IDW_STATUS))
    SetDlgItemTextA(status, IDT_STATUS_TEXT, kProductNotice);
}

static void OpenHelp(HWND dialog) {
  g_ui.winHelp(dialog, DialogRecord(dialog)->helpPath, HELP_CONTEXT,
               IDH_BAGGAGE + static_cast<WORD>(ShownPage(dialog)));
}

// A refused OK has shown its message; the dialog stays open.
static INT_PTR OnOk(HWND dialog) {
  if (WriteControlString(dialog, true) != 0) return TRUE;
  EndDialog(dialog, END_OK);
  return FALSE;
}

static INT_PTR OnCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDB_OK: return OnOk(dialog);
    case IDB_CANCEL: EndDialog(dialog, END_CANCEL); return FALSE;
    case IDB_OTHER_DLL: EndDialog(dialog, END_OTHER_DLL); return FALSE;
    case IDB_HELP: OpenHelp(dialog); return FALSE;
    case IDB_ABOUT: ShowAbout(dialog); return FALSE;
  }
  OnBaggageCommand(dialog, id, code) || OnFilesCommand(dialog, id, code) ||
      OnArchiveCommand(dialog, id, code) || OnOptionsCommand(dialog, id, code);
  return FALSE;
}

static INT_PTR OnDrawItem(HWND dialog, const DRAWITEMSTRUCT& item) {
  switch (item.CtlID) {
    case IDL_ARCHIVE_LIST:
    case IDL_SELECTED_LIST: DrawFileRow(dialog, item); break;
    case IDC_TRANSPARENT_COLOUR: DrawColourItem(item); break;
  }
  return TRUE;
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
  ReleaseFileLists(dialog);
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog, lParam); break;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM: return OnDrawItem(dialog, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: return OnMeasureItem(lParam);
    case WM_TIMER: WriteControlString(dialog, false); break;
    case WM_DROPFILES: HandleDroppedFiles(dialog, reinterpret_cast<HDROP>(wParam)); break;
    case WM_DESTROY: OnDestroy(dialog); break;
  }
  return FALSE;
}
