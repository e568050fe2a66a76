// The texts of the two limits a control string must meet, kept once for the
// string table and for the tools that report the same limits.
#pragma once

#define TEXT_STRING_TOO_LONG                                  \
  "The embedded window control string is too long.\n"         \
  "Please reduce the size of the file selection string and/or the macro string."
#define TEXT_TOO_MANY_COLOURS \
  "Too many colors selected for dithering. You may only select up to 236 colors"
