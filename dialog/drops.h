// Files dropped onto the edit dialog: an archive, or a JPEG image on the
// Baggage page, goes into the baggage; anything else into the chosen archive.
#pragma once

#include <windows.h>
#include <shellapi.h>

// The reaction to WM_DROPFILES; releases the drop.
void HandleDroppedFiles(HWND dialog, HDROP drop);
