/*
 * Builds the picture in memory as palette indices, layer by layer. The gradient fills the image
 * first, then come the word's shadow, the word and the lamps, and each layer overwrites what lies
 * under it, so the order of the calls matters.
 */
#include "resources/about_picture.h"

#include <iterator>
#include <vector>

#include "resources/lamps.h"
#include "resources/pixel_font.h"

namespace resgen {

namespace {

// After the 16 standard colours, one palette entry per gradient step.
constexpr int kGradientSteps = 64;
// Must equal the number of standard colours, because AboutPalette appends the gradient right after
// them.
constexpr std::uint8_t kGradientBase = 16;

std::vector<Rgb> AboutPalette() {
  std::vector<Rgb> palette(std::begin(kStandardPalette), std::end(kStandardPalette));
  // The last step, 63, gives 142, 174 and 254, so no channel overflows its byte.
  for (int step = 0; step < kGradientSteps; ++step) {
    palette.push_back({static_cast<std::uint8_t>(16 + step * 2),
                       static_cast<std::uint8_t>(48 + step * 2),
                       static_cast<std::uint8_t>(128 + step * 2)});
  }
  return palette;
}

}  // namespace

IndexedImage AboutPicture() {
  IndexedImage picture = MakeImage(kAboutWidth, kAboutHeight, 8, AboutPalette(), kGradientBase);
  for (int y = 0; y < kAboutHeight; ++y) {
    // Maps 129 rows to 64 steps: row 128 gives 128 * 64 / 129 = 63, the last gradient entry.
    const auto step = static_cast<std::uint8_t>(y * kGradientSteps / kAboutHeight);
    for (int x = 0; x < kAboutWidth; ++x) picture.At(x, y) = kGradientBase + step;
  }

  // "pibrel" is 26 font columns wide; at scale 5 it takes 130 pixels.
  constexpr int kScale = 5;
  const int wordLeft = (kAboutWidth - 26 * kScale) / 2;
  DrawWord(picture, wordLeft + 3, 17, "pibrel", kBlackIndex, kScale);
  DrawWord(picture, wordLeft, 14, "pibrel", kWhiteIndex, kScale);

  constexpr int kLampScale = 3;
  constexpr int kLampStep = kLampSize * kLampScale + 12;
  // kLampStep includes a gap of 12 after each lamp; adding 12 back leaves out the gap after the
  // last, so the row is centred.
  const int lampsLeft = (kAboutWidth - 3 * kLampStep + 12) / 2;
  const LampColour lamps[] = {LampColour::red, LampColour::green, LampColour::blue};
  for (int i = 0; i < 3; ++i) {
    DrawLamp(picture, lampsLeft + i * kLampStep, 78, kLampScale, lamps[i]);
  }
  return picture;
}

}  // namespace resgen
