/*
 * Holds images as one byte per pixel and packs them only when the file is written. MakeImage and
 * FillBlock work on the unpacked indices; BmpFileBytes works out the sizes first, because the
 * headers state them, then writes headers, palette and packed rows in one pass.
 */
#include "resources/bitmap_file.h"

#include <algorithm>

#include "resources/le_bytes.h"

namespace resgen {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

std::uint32_t RowBytes(const IndexedImage& image) {
  const auto bits = static_cast<std::uint32_t>(image.width * image.bitsPerPixel);
  // Rounds up to whole 32-bit words: 13 pixels of 4 bits are 52 bits, so two words, 8 bytes.
  return (bits + 31) / 32 * 4;
}

}  // namespace

IndexedImage MakeImage(int width, int height, int bitsPerPixel, std::vector<Rgb> palette,
                       std::uint8_t fill) {
  IndexedImage image{width, height, bitsPerPixel, std::move(palette), {}};
  image.pixels.assign(static_cast<std::size_t>(width) * height, fill);
  return image;
}

// The loop bounds do the clipping: with x = -2 and size 5, columns 0 to 2 are painted.
void FillBlock(IndexedImage& image, int x, int y, int size, std::uint8_t ink) {
  for (int py = std::max(y, 0); py < std::min(y + size, image.height); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + size, image.width); ++px)
      image.At(px, py) = ink;
  }
}

std::vector<std::uint8_t> BmpFileBytes(const IndexedImage& image) {
  const std::uint32_t rowBytes = RowBytes(image);
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(image.height);
  const auto paletteSize = static_cast<std::uint32_t>(image.palette.size() * 4);
  // An 80-colour palette puts the pixels at 14 + 40 + 320 = 374.
  const std::uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + paletteSize;

  std::vector<std::uint8_t> out;
  out.reserve(bitsOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, bitsOffset + imageSize);
  Put32(out, 0);
  Put32(out, bitsOffset);

  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(image.width));
  // A positive height declares the rows bottom-up, which the loop over y below has to match.
  Put32(out, static_cast<std::uint32_t>(image.height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<std::uint32_t>(image.bitsPerPixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi, as pixels per metre
  Put32(out, 2835);
  Put32(out, static_cast<std::uint32_t>(image.palette.size()));
  Put32(out, 0);

  for (const Rgb& colour : image.palette) {
    out.push_back(colour.blue);
    out.push_back(colour.green);
    out.push_back(colour.red);
    out.push_back(0);
  }

  const int perByte = 8 / image.bitsPerPixel;
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel takes the highest bits: at 4 bits per pixel, x = 0 shifts by 4 and x =
      // 1 by 0. An index must fit in bitsPerPixel, or its extra bits can spill into the
      // neighbouring pixel.
      const int shift = 8 - image.bitsPerPixel * (x % perByte + 1);
      row[static_cast<std::size_t>(x / perByte)] |=
          static_cast<std::uint8_t>(image.At(x, y) << shift);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace resgen
