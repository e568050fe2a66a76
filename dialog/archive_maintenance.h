// The Files page's changes to the chosen archive: adding a file, removing a
// member, and opening a member or a baggage file in an outside program.
#pragma once

#include <windows.h>

// Stores the file at filePath in the archive under its last path component,
// replacing a member of that name in one update, under the hourglass; a
// failure is reported in the library's words. True when stored.
bool StoreInArchive(HWND dialog, const char* archivePath, const char* filePath);

// Buttons 1020, 1021 and 1025 and the double click in list 1008; false for a
// command that is not theirs.
bool OnArchiveCommand(HWND dialog, WORD id, WORD code);
