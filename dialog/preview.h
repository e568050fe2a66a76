// The preview line 1015: the control string as the controls now give it.
#pragma once

#include <windows.h>

// Builds the control string from the dialog's controls, without the length
// limit, and shows it in the preview line. Without a chosen baggage file the
// line keeps its text. Nothing is written to the host.
void RefreshPreview(HWND dialog);
