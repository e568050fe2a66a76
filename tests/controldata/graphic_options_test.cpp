#include "controldata/graphic_options.h"

#include <gtest/gtest.h>

namespace controldata {
namespace {

TEST(TransparentColors, HoldTheSixteenColoursAndNone) {
  struct Rgb { uint16_t red, green, blue; };
  const Rgb rows[17] = {
      {0, 0, 0},       {0, 0, 0},       {0, 0, 128},   {0, 128, 0},     {0, 128, 128},
      {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192},
      {0, 0, 255},     {0, 255, 0},     {0, 255, 255}, {255, 0, 0},     {255, 0, 255},
      {255, 255, 0},   {255, 255, 255},
  };
  EXPECT_EQ(TransparentColors[0], 0xFFFFFFFFu);
  for (std::size_t i = 1; i < 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ColourRed(TransparentColors[i]), rows[i].red);
    EXPECT_EQ(ColourGreen(TransparentColors[i]), rows[i].green);
    EXPECT_EQ(ColourBlue(TransparentColors[i]), rows[i].blue);
    EXPECT_EQ(TransparentColors[i] >> 24, 0u);
  }
}

TEST(TransparentIndex, FindsEveryEntryByItsColour) {
  for (int i = 1; i < 17; ++i) {
    GraphicOptions options;
    options.transparentRed = ColourRed(TransparentColors[i]);
    options.transparentGreen = ColourGreen(TransparentColors[i]);
    options.transparentBlue = ColourBlue(TransparentColors[i]);
    EXPECT_EQ(TransparentIndex(options), i);
  }
}

TEST(TransparentIndex, EdgeCases) {
  struct Case { uint16_t red, green, blue; int index; };
  const Case cases[] = {
      {256, 0, 0, 0},       // the default: no transparent colour
      {511, 0, 0, 0},       // 256 and more: none, whatever the low byte
      {255, 0, 1, 0},       // not in the table
      {100, 100, 100, 0},
      {255, 256, 0, 13},    // green and blue compared by their low byte
      {255, 0, 512, 13},
      {0xFFFF, 0, 0, 13},   // red taken as signed: -1 is below 256, low byte 255
      {0x80C0, 192, 192, 9},
      {0x7FFF, 255, 255, 0},
  };
  for (const Case& c : cases) {
    GraphicOptions options;
    options.transparentRed = c.red;
    options.transparentGreen = c.green;
    options.transparentBlue = c.blue;
    EXPECT_EQ(TransparentIndex(options), c.index) << c.red << '/' << c.green << '/' << c.blue;
  }
}

TEST(GraphicOptions, DefaultsAndSlotOrder) {
  GraphicOptions options;
  const uint16_t defaults[kOptionSlots] = {6, 0, 0, 0, 256, 0, 0};
  for (std::size_t slot = 0; slot < kOptionSlots; ++slot) {
    EXPECT_EQ(OptionSlot(options, slot), defaults[slot]) << slot;
    OptionSlot(options, slot) = static_cast<uint16_t>(100 + slot);
  }
  EXPECT_EQ(options.paletteLevels, 100);
  EXPECT_EQ(options.extraColours, 101);
  EXPECT_EQ(options.flags, 102);
  EXPECT_EQ(options.advanceRate, 103);
  EXPECT_EQ(options.transparentRed, 104);
  EXPECT_EQ(options.transparentGreen, 105);
  EXPECT_EQ(options.transparentBlue, 106);
}

TEST(PaletteChoices, MapIndexToLevelsAndBack) {
  const std::string_view texts[] = {"[None]", "8", "27", "64", "125", "216"};
  const uint16_t levels[] = {0, 2, 3, 4, 5, 6};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(kPaletteChoices[index].text, texts[index]);
    EXPECT_EQ(PaletteLevelsOfIndex(index), levels[index]) << index;
    EXPECT_EQ(PaletteIndexOfLevels(levels[index]), index) << index;
  }
  EXPECT_EQ(PaletteLevelsOfIndex(-1), 0);  // no selection counts as "[None]"
  EXPECT_EQ(PaletteIndexOfLevels(1), 0);   // any v other than 0 selects v - 1
  EXPECT_EQ(PaletteIndexOfLevels(7), -1);  // no entry: nothing selected
  EXPECT_EQ(PaletteIndexOfLevels(65535), -1);
}

TEST(ColourLimit, AllowsUpTo236Colours) {
  struct Case { uint16_t levels, extra; bool meets; };
  const Case cases[] = {
      {6, 20, true},  {6, 21, false}, {0, 236, true},  {0, 237, false}, {1, 235, true},
      {1, 236, false}, {5, 111, true}, {5, 112, false}, {7, 0, false},
      {65535, 0, false},  // the cube must not wrap back under the limit
      {0, 65535, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeetsColourLimit(c.levels, c.extra), c.meets) << c.levels << "^3 + " << c.extra;
  }
}

}  // namespace
}  // namespace controldata
