// Registration of each class of the library, with KELVO.DLL's own instance;
// every class is global, so that dialogs of other modules can name it.
#pragma once

#include <windows.h>

bool RegisterMainDialogClass(HINSTANCE library);
bool RegisterAboutDialogClass(HINSTANCE library);
bool RegisterPageControlClass(HINSTANCE library);
bool RegisterPictureButtonClass(HINSTANCE library);

// A class based on the standard dialog class (#32770) under `name`, with
// `procedure` in front of it and `extraBytes` of its own after the dialog's.
// `base` receives the standard dialog procedure, which `procedure` calls on.
bool RegisterDialogBasedClass(HINSTANCE library, const char* name, WNDPROC procedure,
                              int extraBytes, WNDPROC& base);

// A control class whose windows keep one pointer of their own in their window
// bytes (index 0).
bool RegisterControlClass(HINSTANCE library, const char* name, WNDPROC procedure, UINT style);
