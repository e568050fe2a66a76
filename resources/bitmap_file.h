// Palette images and the device-independent bitmap files that hold them.
#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// One palette index per pixel, rows from the top.
struct IndexedImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // 1, 4 or 8
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;

  std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

IndexedImage MakeImage(int width, int height, int bitsPerPixel, std::vector<Rgb> palette,
                       std::uint8_t fill);

// Paints the size × size square from (x, y); pixels outside are dropped.
void FillBlock(IndexedImage& image, int x, int y, int size, std::uint8_t ink);

// A BMP file: file header, BITMAPINFOHEADER, colour table, uncompressed rows
// from the bottom up, each padded to four bytes.
std::vector<std::uint8_t> BmpFileBytes(const IndexedImage& image);

}  // namespace resgen
