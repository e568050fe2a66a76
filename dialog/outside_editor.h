// The outside program that shows or changes a graphic while the edit dialog
// waits.
#pragma once

#include <windows.h>

// A program that ends within this time of its start has most likely handed
// the file to another one: a viewer that keeps a single instance, or under
// Wine the desktop's own program.
constexpr DWORD kHandOffMilliseconds = 2000;

// Opens `file` (a full path, or a name in the current directory) with the
// program associated with its extension, or else with the fallback program of
// its kind, and keeps the dialog disabled under a notice until that program
// has ended. A program that ends at once has handed the file on: the notice
// then says so and waits for its "Done" button (Enter or a click). When
// neither an associated nor the fallback program could be started, the author
// is told which kind of file found no program; other failures to start return
// at once without a message.
void RunEditorAndWait(HWND dialog, const char* file);
