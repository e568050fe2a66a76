// Everything the dialogs do that waits on a person: message boxes, the
// open-file dialog, starting outside programs and the help engine. The
// defaults call Windows; tests put scripted answers in their place.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

struct UiSeam {
  int(WINAPI* messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEA request);
  // Opening a file with its associated program, and starting a program by its
  // command line; both can hand back the started process to wait on.
  BOOL(WINAPI* shellExecuteEx)(SHELLEXECUTEINFOA* request);
  BOOL(WINAPI* createProcess)(LPCSTR application, LPSTR commandLine,
                              LPSECURITY_ATTRIBUTES processAttributes,
                              LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                              DWORD creationFlags, LPVOID environment, LPCSTR directory,
                              LPSTARTUPINFOA startup, LPPROCESS_INFORMATION started);
  BOOL(WINAPI* winHelp)(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
};

// The calls in use; starts with the Windows functions.
extern UiSeam g_ui;

// The Windows functions themselves, for putting g_ui back.
extern const UiSeam kWindowsUi;
