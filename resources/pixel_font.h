// A small lower-case pixel font: 11 rows a line, ascenders from row 0, the
// x-height in rows 3 to 8, descenders in rows 9 and 10, one blank column
// between letters.
#pragma once

#include <cstdint>
#include <string_view>

#include "resources/bitmap_file.h"

namespace resgen {

constexpr int kFontRows = 11;

// Draws `word` with its first column at x and its row 0 at top, in `ink`,
// each font pixel a scale × scale block; pixels outside the image are
// dropped. Returns the column after the word's last letter and its blank.
// Letters the font lacks are skipped.
int DrawWord(IndexedImage& image, int x, int top, std::string_view word, std::uint8_t ink,
             int scale = 1);

}  // namespace resgen
