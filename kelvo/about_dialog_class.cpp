// The About box's class: the standard dialog, centred over its owner.
#include "kelvo/kelvo.h"
#include "kelvo/kelvo_classes_register.h"

namespace {

WNDPROC g_dialogProc = nullptr;

void CentreOverOwner(HWND box) {
  HWND owner = GetWindow(box, GW_OWNER);
  RECT area;
  if (owner == nullptr || !GetWindowRect(owner, &area)) {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT own;
  GetWindowRect(box, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  SetWindowPos(box, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK AboutClassProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) CentreOverOwner(box);
  return CallWindowProcA(g_dialogProc, box, message, wParam, lParam);
}

}  // namespace

bool RegisterAboutDialogClass(HINSTANCE library) {
  return RegisterDialogBasedClass(library, KELVO_ABOUT_CLASS, AboutClassProc, 0, g_dialogProc);
}
