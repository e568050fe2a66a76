// Filling list boxes with many rows: the list is drawn once, when all its rows
// are in, and a list that already shows most of the wanted rows changes only
// the rows that differ.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// The text of the row that a key stands for.
using RowText = std::function<const char*(std::uint32_t key)>;

// Empties `list` and appends a row for each of `keys` in turn.
void RefillRows(HWND list, const std::vector<std::uint32_t>& keys, const RowText& text);

// Brings `list` from the rows of `shown` to the rows of `wanted`, keys in
// rising order that the list's own order follows. Afterwards the list has no
// current row and shows its first row at the top, as after a refill.
void ChangeRows(HWND list, const std::vector<std::uint32_t>& shown,
                const std::vector<std::uint32_t>& wanted, const RowText& text);
