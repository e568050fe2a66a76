#pragma once

#include <windows.h>

// A FILETIME as one count of 100 ns units, for comparing and subtracting.
inline ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
