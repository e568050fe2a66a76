#include "resources/pixel_font.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace resgen {

namespace {

struct Glyph {
  char letter;
  std::array<const char*, kFontRows> rows;  // '#' ink, anything else blank
};

// Rows 0..2 ascender, 3..8 x-height, 9..10 descender.
constexpr Glyph kGlyphs[] = {
    {'a', {"", "", "", ".##.", "...#", ".###", "#..#", "#..#", ".###", "", ""}},
    {'b', {"#", "#", "#", "####.", "#...#", "#...#", "#...#", "#...#", "####.", "", ""}},
    {'c', {"", "", "", ".###", "#...", "#...", "#...", "#...", ".###", "", ""}},
    {'e', {"", "", "", ".##.", "#..#", "####", "#...", "#..#", ".##.", "", ""}},
    {'g', {"", "", "", ".###", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'h', {"#", "#", "#", "#.##.", "##..#", "#...#", "#...#", "#...#", "#...#", "", ""}},
    {'i', {"", "#", "", "#", "#", "#", "#", "#", "#", "", ""}},
    {'k', {"#", "#", "#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", "", ""}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", "#", "#", "", ""}},
    {'m', {"", "", "", "###.##.", "#..#..#", "#..#..#", "#..#..#", "#..#..#", "#..#..#", "", ""}},
    {'n', {"", "", "", "#.##.", "##..#", "#...#", "#...#", "#...#", "#...#", "", ""}},
    {'o', {"", "", "", ".###.", "#...#", "#...#", "#...#", "#...#", ".###.", "", ""}},
    {'p', {"", "", "", "####.", "#...#", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'r', {"", "", "", "#.#", "##.", "#..", "#..", "#..", "#..", "", ""}},
    {'s', {"", "", "", ".###", "#...", ".##.", "...#", "...#", "###.", "", ""}},
    {'t', {"", "#..", "#..", "###", "#..", "#..", "#..", "#..", ".##", "", ""}},
    {'u', {"", "", "", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#", "", ""}},
    {'w', {"", "", "", "#.....#", "#.....#", "#..#..#", "#..#..#", "#.#.#.#", ".#...#.", "", ""}},
    {'y', {"", "", "", "#...#", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
};

const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;
}

// The widest row gives the letter's width.
int GlyphWidth(const Glyph& glyph) {
  std::size_t width = 0;
  for (const char* row : glyph.rows) width = std::max(width, std::strlen(row));
  return static_cast<int>(width);
}

}  // namespace

int DrawWord(IndexedImage& image, int x, int top, std::string_view word, std::uint8_t ink,
             int scale) {
  for (char letter : word) {
    const Glyph* glyph = FindGlyph(letter);
    if (glyph == nullptr) continue;
    for (int row = 0; row < kFontRows; ++row) {
      const char* bits = glyph->rows[static_cast<std::size_t>(row)];
      for (int column = 0; bits[column] != '\0'; ++column) {
        if (bits[column] == '#')
          FillBlock(image, x + column * scale, top + row * scale, scale, ink);
      }
    }
    x += (GlyphWidth(*glyph) + 1) * scale;
  }
  return x;
}

}  // namespace resgen
