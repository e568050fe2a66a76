// The order in which a sorted list box (LBS_SORT) places texts, worked out
// beforehand, so that rows can be put in at their places without the list
// searching for each.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Indices of `texts` in the order `list` sorts them.
std::vector<std::uint32_t> SortedListOrder(HWND list, const std::vector<const char*>& texts);
