// The module's message texts and the plain way of showing one.
#pragma once

#include <windows.h>

// The string-table text of id, or "String Id not found". Two calls' texts
// stay valid at once: the third call overwrites the first.
const char* LoadText(WORD id);

// Shows the text of id in a message box owned by owner: caption "Pibrel",
// OK button, no icon.
void ShowMessage(HWND owner, WORD id);

// Asks the question of id, each "%s" filled with first and then second, in a
// box owned by owner: caption "Pibrel Warning", Yes and No, and icon
// (MB_ICONQUESTION, or MB_ICONHAND before a file of an unexpected type is
// used). True only for Yes.
bool AskQuestion(HWND owner, WORD id, UINT icon, const char* first = "", const char* second = "");
