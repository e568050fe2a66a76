// The About box's picture: the product name and the three page lamps over a
// blue gradient, 8 bits per pixel.
#pragma once

#include "resources/bitmap_file.h"

namespace resgen {

constexpr int kAboutWidth = 228;
constexpr int kAboutHeight = 129;

IndexedImage AboutPicture();

}  // namespace resgen
