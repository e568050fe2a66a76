#include "dialog/row_deletions.h"

#include "resources/resource_ids.h"

namespace {

// The procedure of the dialog's class, the same for every dialog of it; kept
// here, since a window property is a round trip to the Wine server on every
// message.
WNDPROC g_classProcedure = nullptr;

bool IsFileListRow(LPARAM deleted) {
  const auto& item = *reinterpret_cast<const DELETEITEMSTRUCT*>(deleted);
  return item.CtlType == ODT_LISTBOX &&
         (item.CtlID == IDL_ARCHIVE_LIST || item.CtlID == IDL_SELECTED_LIST);
}

LRESULT CALLBACK AnswerDeletions(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DELETEITEM && IsFileListRow(lParam)) return TRUE;
  return CallWindowProcA(g_classProcedure, dialog, message, wParam, lParam);
}

}  // namespace

void AnswerRowDeletionsAtOnce(HWND dialog) {
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(dialog, GWLP_WNDPROC));
  if (current == AnswerDeletions) return;
  if (g_classProcedure != nullptr && current != g_classProcedure) return;
  g_classProcedure = current;
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerDeletions));
}
