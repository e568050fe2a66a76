// How the library's classes are registered: global, under KELVO.DLL's
// instance, so that templates of other modules can name them.
#include "kelvo/class_registration.h"

bool RegisterDialogBasedClass(HINSTANCE library, const char* name, WNDPROC procedure,
                              int extraBytes, WNDPROC& base) {
  WNDCLASSA dialogClass{};
  if (!GetClassInfoA(nullptr, WC_DIALOG, &dialogClass)) return false;
  base = dialogClass.lpfnWndProc;
  dialogClass.lpfnWndProc = procedure;
  dialogClass.style |= CS_GLOBALCLASS;
  dialogClass.cbWndExtra = DLGWINDOWEXTRA + extraBytes;
  dialogClass.hInstance = library;
  dialogClass.lpszClassName = name;
  return RegisterClassA(&dialogClass) != 0;
}

bool RegisterControlClass(HINSTANCE library, const char* name, WNDPROC procedure, UINT style) {
  WNDCLASSA control{};
  control.style = CS_GLOBALCLASS | style;
  control.lpfnWndProc = procedure;
  control.cbWndExtra = sizeof(LONG_PTR);
  control.hInstance = library;
  control.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  control.lpszClassName = name;
  return RegisterClassA(&control) != 0;
}
