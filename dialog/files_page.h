// The Files page lists: every member of the chosen baggage file (list 1007)
// and the members the selection text takes (list 1008), the buttons that
// act on them, and the page's commands.
#pragma once

#include <windows.h>

// Refills list 1007 from the chosen baggage file's directory.
void FillArchiveList(HWND dialog);

// Refills list 1008 with the members the selection text takes, and counts
// them and any of unknown kind in the edit record. Without a chosen baggage
// file the list is emptied and the counts stay as they were.
void FillSelectedList(HWND dialog);

// Both lists, after the baggage file or its members changed.
void RefillFileLists(HWND dialog);

// Enable the buttons that need a current row of list 1007 or 1008.
void UpdateArchiveButtons(HWND dialog);
void UpdateSelectedButtons(HWND dialog);

// The page's list and selection commands; false for a command that is not
// theirs (adding, removing and opening members are the archive
// maintenance's).
bool OnFilesCommand(HWND dialog, WORD id, WORD code);
