// The open-file dialog as the pages ask it, through the seam.
#pragma once

#include <windows.h>
#include <commdlg.h>

struct OpenFileQuestion {
  const char* filter;  // pairs of label and pattern, each NUL-ended, then an empty label
  const char* title;
  DWORD flags;
  const char* defaultExtension;
};

// Runs the dialog on a 144-byte area that holds the starting pattern; true
// when a file was chosen, whose path the area then holds.
bool AskOpenFile(HWND owner, const OpenFileQuestion& question, char* area);
