// The About box 4367.
#pragma once

#include <windows.h>

// Runs the About box modally over owner; returns when it closes.
void ShowAbout(HWND owner);

// Ends the box on its OK button (command 1) only.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
