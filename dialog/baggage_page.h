// The Baggage page: choosing the baggage file, adding and removing archives,
// the macro, and the rules that keep the Files page to a readable archive.
#pragma once

#include <windows.h>

// Refills the baggage list 1002 from the host; afterwards nothing is chosen.
void FillBaggageList(HWND dialog);

// Chooses the entry of the name of path (its text after the last backslash),
// else the first that begins with it, letter case aside, by the combo box's
// own search. 1 when an entry was chosen; 0 leaves the choice as it was.
// Sends no change notification.
WORD SelectBaggageEntry(HWND dialog, const char* path);

// Refills both Files lists for the chosen baggage file and sets whether the
// Files page can be chosen.
void RefreshForBaggageChoice(HWND dialog);

// The page's commands: combo 1002, buttons 1017 to 1019 and the page
// control's page change. False for a command that is not the page's.
bool OnBaggageCommand(HWND dialog, WORD id, WORD code);
