// Bitmap 2001: the file-kind labels, one 70 × 11 cell per kind from the top,
// 1 bit per pixel, entry 0 black (the letters) and entry 1 white.
#pragma once

#include "resources/bitmap_file.h"

namespace resgen {

constexpr int kStripWidth = 70;
constexpr int kCellHeight = 11;
constexpr int kWordLeft = 12;

IndexedImage KindLabelStrip();

}  // namespace resgen
