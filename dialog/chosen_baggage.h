// The baggage file chosen in list 1002, as every page asks for it, and the
// rule that makes a baggage file an archive.
#pragma once

#include <windows.h>

#include <string>

// A baggage file is an archive when its name ends in ".LZH", letter case
// aside; any other file is shown whole.
bool IsArchiveName(const char* name);

// 1 and the chosen baggage file's full path in path (144 bytes); 0, path
// untouched, when nothing is chosen.
WORD GetSelectedBaggagePath(HWND dialog, char* path);

// The folder of the chosen baggage file or, with none chosen, of the first
// in list 1002 (where the host keeps the baggage); empty without baggage.
std::string BaggageFolder(HWND dialog);

// The Files page can be chosen only while the chosen file is an archive.
void UpdateFilesPageAvailability(HWND dialog);
