// The control string and the dialog: filling every page from the host
// buffer when the dialog opens, and building the string back from the
// controls for the preview line and, checked, for the host on OK.
#pragma once

#include <windows.h>

// Fills the pages from the control string that follows the host buffer's tag.
void ReadControlString(HWND dialog);

// Builds the control string from the controls and shows it in the preview
// line. With validate, checks it first (messages 2004, 2009, 2007, 2005,
// 2006) and, when it passes, stores the placement and exactly bufferSize
// bytes in the host buffer. 0 when accepted, 1 when refused; without a chosen
// baggage file the preview keeps its text.
WORD WriteControlString(HWND dialog, bool validate);
