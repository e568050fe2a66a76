// The edit dialog 1001: its procedure and the way every handler reaches the
// record of the edit.
#pragma once

#include <windows.h>

// The line the dialog puts into the status line of its class.
inline constexpr char kProductNotice[] = "Pibrel Editor: embedded window graphics for ForeHelp";

// How the dialog ends: OK after the control string was stored, or without
// storing; FH_EDIT hands the code to the host.
enum EndCode : INT_PTR { END_OK = 1, END_CANCEL = 2, END_OTHER_DLL = 5 };

// The procedure of dialog 1001; lParam of WM_INITDIALOG is the EditRecord.
INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
