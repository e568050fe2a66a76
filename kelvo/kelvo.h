// KELVO.DLL, the control library: the edit dialog's window class, the About
// box's class, the page control and the picture button. Its two entries are
// imported by ordinal.
#pragma once

#include <windows.h>

#include "kelvo/kelvo_protocol.h"

// Registers the classes (ordinal 2). Calls nest: each needs its release.
extern "C" BOOL WINAPI KelvoSetUp(void);

// Unregisters them when the last set-up is released (ordinal 3).
extern "C" BOOL WINAPI KelvoRelease(void);

