#include "resources/label_strip.h"

#include "archive/file_kind.h"
#include "resources/pixel_font.h"

namespace resgen {

namespace {
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 1;
}  // namespace

IndexedImage KindLabelStrip() {
  IndexedImage strip = MakeImage(kStripWidth, kCellHeight * archive::kFileKindCount, 1,
                                 {{0, 0, 0}, {255, 255, 255}}, kWhite);
  // The longest word runs past the cell's right edge and is cut there.
  for (std::uint16_t kind = 0; kind < archive::kFileKindCount; ++kind) {
    DrawWord(strip, kWordLeft, kCellHeight * kind, archive::FileKindLabel(kind), kBlack);
  }
  return strip;
}

}  // namespace resgen
