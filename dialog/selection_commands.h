// The selection commands of the Files page. Each writes the new text into
// the selection field 1009, whose change notification refills list 1008
// before the write returns.
#pragma once

#include <windows.h>

// Adds name (without one, list 1007's current row) to the selection. 0 when
// added or nothing needed doing (already selected: a beep); 1 when the text
// would grow too long (message 2010).
WORD AddToSelection(HWND dialog, const char* name = nullptr);

// Takes list 1008's current member out of the selection.
void RemoveFromSelection(HWND dialog);

// Adds every row of list 1007 in turn, up to the first refusal.
void SelectAllMembers(HWND dialog);

// Empties the selection.
void ClearSelection(HWND dialog);
