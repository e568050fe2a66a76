// The module's message texts and the plain way of showing one.
#pragma once

#include <windows.h>

// The string-table text of id, or "String Id not found". Two calls' texts
// stay valid at once: the third call overwrites the first.
const char* LoadText(WORD id);

// Shows the text of id in a message box owned by owner: caption "Pibrel",
// OK button, no icon.
void ShowMessage(HWND owner, WORD id);
