// The baggage file chosen in list 1002, as every page asks for it, and the
// rule that makes a baggage file an archive.
#pragma once

#include <windows.h>

// A baggage file is an archive when its name ends in ".LZH", letter case
// aside; any other file is shown whole.
bool IsArchiveName(const char* name);

// 1 and the chosen baggage file's full path in path (144 bytes); 0, path
// untouched, when nothing is chosen.
WORD GetSelectedBaggagePath(HWND dialog, char* path);

// The Files page can be chosen only while the chosen file is an archive.
void UpdateFilesPageAvailability(HWND dialog);
