// The display options of an embedded window and the tables that the Options
// page shows them with: palette choices and transparent colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace controldata {

// Seven 16-bit values, in the order in which they stand in the control string.
struct GraphicOptions {
  uint16_t paletteLevels = 6;  // levels per channel; the palette has levels^3 colours
  uint16_t extraColours = 0;
  uint16_t flags = 0;
  uint16_t advanceRate = 0;  // milliseconds between animation frames
  uint16_t transparentRed = 256;  // 256 or more: no transparent colour
  uint16_t transparentGreen = 0;
  uint16_t transparentBlue = 0;
};

constexpr std::size_t kOptionSlots = 7;

// The value in slot 0..6 of the string's order.
uint16_t& OptionSlot(GraphicOptions& options, std::size_t slot);

constexpr uint16_t FLAG_PLAY_ONCE = 1;
constexpr uint16_t FLAG_BUTTON_BORDER = 2;
constexpr uint16_t FLAG_METAFILE_LAST_FRAME = 4;
constexpr uint16_t FLAG_SCROLL_BAR = 8;
constexpr uint16_t FLAG_START_ON_CLICK = 16;
constexpr uint16_t FLAG_NON_PRINTABLE = 32;
// Bits 6 to 15 are neither shown nor written.
constexpr uint16_t kShownFlags = 0x3F;

// Windows colour values: red in the lowest byte, then green, then blue. Entry 0
// stands for no transparent colour.
constexpr std::array<uint32_t, 17> TransparentColors = {
    0xFFFFFFFF, 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
    0x008080,   0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
    0xFF00FF,   0x00FFFF, 0xFFFFFF,
};

constexpr uint16_t ColourRed(uint32_t colour) { return static_cast<uint16_t>(colour & 0xFF); }
constexpr uint16_t ColourGreen(uint32_t colour) { return static_cast<uint16_t>((colour >> 8) & 0xFF); }
constexpr uint16_t ColourBlue(uint32_t colour) { return static_cast<uint16_t>((colour >> 16) & 0xFF); }

// The index in TransparentColors of the options' transparent colour; 0 for none
// and for a colour that is not in the table.
int TransparentIndex(const GraphicOptions& options);

struct PaletteChoice {
  std::string_view text;
  uint16_t paletteLevels;
};

// The entries of the palette list, in list order.
constexpr std::array<PaletteChoice, 6> kPaletteChoices = {{
    {"[None]", 0}, {"8", 2}, {"27", 3}, {"64", 4}, {"125", 5}, {"216", 6},
}};

// paletteLevels of a palette list index; no selection (-1) counts as "[None]".
uint16_t PaletteLevelsOfIndex(int index);

// The palette list index that shows paletteLevels; -1 when no entry does.
int PaletteIndexOfLevels(uint16_t paletteLevels);

constexpr uint32_t kColourLimit = 236;

// Whether paletteLevels^3 + extraColours stays within kColourLimit.
bool MeetsColourLimit(uint16_t paletteLevels, uint16_t extraColours);

}  // namespace controldata
