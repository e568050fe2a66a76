#include "resources/lamps.h"

#include <vector>

namespace resgen {

// clang-format off
const Rgb kStandardPalette[16] = {
    {0, 0, 0},       {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// clang-format on

namespace {

struct LampInks {
  std::uint8_t fill;
  std::uint8_t rim;
};

LampInks InksOf(LampColour colour) {
  switch (colour) {
    case LampColour::red:
      return {kRedIndex, kDarkRedIndex};
    case LampColour::green:
      return {kGreenIndex, kDarkGreenIndex};
    case LampColour::blue:
      return {kBlueIndex, kDarkBlueIndex};
  }
  return {kRedIndex, kDarkRedIndex};
}

// Squared distances, in lamp pixels, from the centre (6, 6) and from the
// highlight's centre (4, 4); the radii are chosen for a 13-pixel disc.
constexpr int kRimOuter = 42;   // about 6.5²
constexpr int kFillOuter = 23;  // about 4.8²
constexpr int kHighlight = 1;

std::uint8_t LampPixel(int column, int row, LampInks inks, bool& inside) {
  const int dx = column - 6;
  const int dy = row - 6;
  const int hx = column - 4;
  const int hy = row - 4;
  const int distance = dx * dx + dy * dy;
  inside = distance <= kRimOuter;
  if (distance > kFillOuter) return inks.rim;
  if (hx * hx + hy * hy <= kHighlight) return kWhiteIndex;
  return inks.fill;
}

}  // namespace

void DrawLamp(IndexedImage& image, int x, int y, int scale, LampColour colour) {
  const LampInks inks = InksOf(colour);
  for (int row = 0; row < kLampSize; ++row) {
    for (int column = 0; column < kLampSize; ++column) {
      bool inside = false;
      const std::uint8_t ink = LampPixel(column, row, inks, inside);
      if (!inside) continue;
      FillBlock(image, x + column * scale, y + row * scale, scale, ink);
    }
  }
}

IndexedImage LampBitmap(LampColour colour) {
  IndexedImage lamp = MakeImage(
      kLampSize, kLampSize, 4,
      std::vector<Rgb>(std::begin(kStandardPalette), std::end(kStandardPalette)), kLightGreyIndex);
  DrawLamp(lamp, 0, 0, 1, colour);
  return lamp;
}

}  // namespace resgen
