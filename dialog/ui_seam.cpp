#include "dialog/ui_seam.h"

const UiSeam kWindowsUi = {MessageBoxA, GetOpenFileNameA, ShellExecuteExA, CreateProcessA,
                           WinHelpA};

UiSeam g_ui = kWindowsUi;
