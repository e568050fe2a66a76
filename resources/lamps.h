// The page tabs' lamps: 13 × 13, 16 colours, a round dark-rimmed lamp with a
// white highlight on light grey.
#pragma once

#include <cstdint>

#include "resources/bitmap_file.h"

namespace resgen {

constexpr int kLampSize = 13;

// The standard 16-colour palette; the lamps, the About picture and the demo's
// sample bitmaps use it.
enum StandardColour : std::uint8_t {
  kBlackIndex = 0,
  kDarkRedIndex = 1,
  kDarkGreenIndex = 2,
  kDarkBlueIndex = 4,
  kLightGreyIndex = 7,
  kRedIndex = 9,
  kGreenIndex = 10,
  kYellowIndex = 11,
  kBlueIndex = 12,
  kMagentaIndex = 13,
  kCyanIndex = 14,
  kWhiteIndex = 15,
};
extern const Rgb kStandardPalette[16];

enum class LampColour { red, green, blue };

// Draws a lamp with its top-left corner at (x, y), each lamp pixel a
// scale × scale block; the ground around the circle is left as it is.
void DrawLamp(IndexedImage& image, int x, int y, int scale, LampColour colour);

// The 13 × 13 tab bitmap of one lamp.
IndexedImage LampBitmap(LampColour colour);

}  // namespace resgen
