// The About box's class: the standard dialog, grown to hold every control of
// its template with the template's own margin, and centred over its owner.
#include <algorithm>

#include "kelvo/kelvo.h"
#include "kelvo/class_registration.h"

namespace {

WNDPROC g_dialogProc = nullptr;

// The template places the picture partly outside the box; the box grows
// rather than cut the picture off.
void FitControls(HWND box) {
  RECT used{};
  bool any = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    if (!any) used = place;
    UnionRect(&used, &used, &place);
    any = true;
  }
  RECT client;
  GetClientRect(box, &client);
  const LONG wider = used.right + used.left - client.right;
  const LONG taller = used.bottom + used.top - client.bottom;
  if (!any || (wider <= 0 && taller <= 0)) return;
  RECT frame;
  GetWindowRect(box, &frame);
  SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + std::max(wider, 0L),
               frame.bottom - frame.top + std::max(taller, 0L),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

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
  if (message == WM_INITDIALOG) {
    FitControls(box);
    CentreOverOwner(box);
  }
  return CallWindowProcA(g_dialogProc, box, message, wParam, lParam);
}

}  // namespace

bool RegisterAboutDialogClass(HINSTANCE library) {
  return RegisterDialogBasedClass(library, KELVO_ABOUT_CLASS, AboutClassProc, 0, g_dialogProc);
}
