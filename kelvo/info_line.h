// The main dialog's info line: child window 160 along the dialog's bottom,
// holding text control 161, which shows the info text of the control under
// the mouse or with the focus, and the product notice otherwise.
#pragma once

#include <windows.h>

// Adds the line below the dialog's controls, growing the dialog to make room.
void CreateInfoLine(HWND dialog, const char* notice);

// Shows the info text that fits the mouse and the focus now, else `notice`.
void UpdateInfoLine(HWND dialog, const char* notice);
