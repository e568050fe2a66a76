// The record of the edit as every handler reaches it: through the edit
// dialog's user data.
#pragma once

#include <windows.h>

#include "entry/edit_record.h"

// The record kept in the dialog's user data; null before WM_INITDIALOG.
EditRecord* DialogRecord(HWND dialog);
