// Dialog classes of the library: the standard dialog class under a new name,
// with a procedure of the library's in front of the standard one.
#include "kelvo/kelvo_classes_register.h"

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
