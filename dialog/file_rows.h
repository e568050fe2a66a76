// How a row of the Files page's lists is drawn: the member name, its kind
// label from the strip bitmap 2001 at the row's right end, and grey text in
// list 1007 for the members the selection takes.
#pragma once

#include <windows.h>

void DrawFileRow(HWND dialog, const DRAWITEMSTRUCT& item);
