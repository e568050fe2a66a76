// Everything the dialogs do that waits on a person: message boxes, the
// open-file dialog, starting outside programs and the help engine. The
// defaults call Windows; tests put scripted answers in their place.
#pragma once

#include <windows.h>
#include <commdlg.h>

struct UiSeam {
  int(WINAPI* messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEA request);
  HINSTANCE(WINAPI* shellExecute)(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                  LPCSTR directory, INT show);
  UINT(WINAPI* winExec)(LPCSTR commandLine, UINT show);
  BOOL(WINAPI* winHelp)(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
};

// The calls in use; starts with the Windows functions.
extern UiSeam g_ui;

// The Windows functions themselves, for putting g_ui back.
extern const UiSeam kWindowsUi;
