// KELVO.DLL, the control library: the edit dialog's window class, the About
// box's class, the page control and the picture button. Its two entries are
// imported by ordinal.
#pragma once

#include <windows.h>

#include "kelvo/kelvo_classes.h"

// Registers the classes (ordinal 2). Calls nest: each needs its release.
extern "C" BOOL WINAPI KelvoSetUp(void);

// Unregisters them when the last set-up is released (ordinal 3).
extern "C" BOOL WINAPI KelvoRelease(void);

// The page control's own addition to the page protocol: the rectangle of
// page wParam's tab in the control's client area, into the RECT at lParam;
// FALSE when there is no such page.
#define PGM_GETTABRECT (WM_USER + 30)
