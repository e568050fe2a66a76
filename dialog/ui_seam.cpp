#include "dialog/ui_seam.h"

#include <shellapi.h>

const UiSeam kWindowsUi = {MessageBoxA, GetOpenFileNameA, ShellExecuteA, WinExec, WinHelpA};

UiSeam g_ui = kWindowsUi;
