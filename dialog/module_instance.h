// The module whose templates, texts and bitmaps the dialogs use: PBRED.DLL,
// stored by its initialisation; a test program that links the resources into
// itself stores its own.
#pragma once

#include <windows.h>

extern HINSTANCE g_moduleInstance;
