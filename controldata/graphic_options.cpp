#include "controldata/graphic_options.h"

namespace controldata {

uint16_t& OptionSlot(GraphicOptions& options, std::size_t slot) {
  static constexpr uint16_t GraphicOptions::*kSlots[kOptionSlots] = {
      &GraphicOptions::paletteLevels,  &GraphicOptions::extraColours,
      &GraphicOptions::flags,          &GraphicOptions::advanceRate,
      &GraphicOptions::transparentRed, &GraphicOptions::transparentGreen,
      &GraphicOptions::transparentBlue,
  };
  return options.*kSlots[slot];
}

int TransparentIndex(const GraphicOptions& options) {
  // The red is taken as signed: stored values of 32768 and more count as a
  // colour, compared by their low byte like the green and the blue.
  if (static_cast<int16_t>(options.transparentRed) >= 256) return 0;
  for (std::size_t i = 1; i < TransparentColors.size(); ++i) {
    const uint32_t colour = TransparentColors[i];
    if ((options.transparentRed & 0xFF) == ColourRed(colour) &&
        (options.transparentGreen & 0xFF) == ColourGreen(colour) &&
        (options.transparentBlue & 0xFF) == ColourBlue(colour)) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

uint16_t PaletteLevelsOfIndex(int index) {
  if (index <= 0 || index >= static_cast<int>(kPaletteChoices.size())) return 0;
  return kPaletteChoices[static_cast<std::size_t>(index)].paletteLevels;
}

int PaletteIndexOfLevels(uint16_t paletteLevels) {
  if (paletteLevels == 0) return 0;
  const int index = paletteLevels - 1;
  return index < static_cast<int>(kPaletteChoices.size()) ? index : -1;
}

bool MeetsColourLimit(uint16_t paletteLevels, uint16_t extraColours) {
  const uint64_t levels = paletteLevels;
  return levels * levels * levels + extraColours <= kColourLimit;
}

}  // namespace controldata
