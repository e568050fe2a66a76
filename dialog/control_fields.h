// Reading and writing the dialog's controls, shared by every page. Row and
// entry texts come back as the 144-byte areas of the editor hold them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The whole text of control id, or its first `limit` characters.
std::string ControlText(HWND dialog, int id);
std::string ControlText(HWND dialog, int id, std::size_t limit);

// A number field: anything but an unsigned number up to 65535 counts as 0.
uint16_t NumberField(HWND dialog, int id);

bool IsChecked(HWND dialog, int id);
void EnableControl(HWND dialog, int id, bool enable);

// List boxes: the current row (-1 for none), the number of rows, a row's text
// ("" for a row that is not there).
int ListCurrentRow(HWND dialog, int id);
int ListRowCount(HWND dialog, int id);
std::string ListRowText(HWND dialog, int id, int row);

// Combo boxes: the current entry (-1 for none) and an entry's text.
int ComboCurrentEntry(HWND dialog, int id);
std::string ComboEntryText(HWND dialog, int id, int index);
