#include "dialog/about_dialog.h"

#include "dialog/module_instance.h"
#include "resources/resource_ids.h"

void ShowAbout(HWND owner) {
  DialogBoxParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutDialogProc, 0);
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDB_OK) EndDialog(dialog, 0);
  return FALSE;
}
