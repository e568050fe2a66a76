#include "kelvo/archiv_picture.h"

#include "arvox/lzh_header.h"
#include "arvox/member_codec.h"
#include "arvox/memory_stream.h"

namespace kelvo {

std::vector<std::uint8_t> UnpackFirstMember(const std::uint8_t* archive, std::size_t size) {
  if (size == 0 || archive[0] == 0) return {};
  arvox::LzhHeader header;
  std::size_t headerLength = 0;
  if (arvox::ParseLzhHeader(archive, size, header, headerLength) != arvox::HeaderStatus::ok) {
    return {};
  }
  if (header.packedSize > size - headerLength) return {};

  arvox::MemorySource packed(archive + headerLength, header.packedSize);
  arvox::MemorySink picture;
  if (arvox::UnpackMemberData(packed, header, &picture) != arvox::ArcError::none) return {};
  return std::move(picture.bytes);
}

bool IsWholeBitmapFile(const std::vector<std::uint8_t>& file) {
  constexpr std::size_t kFileHeader = 14;
  constexpr std::size_t kInfoHeader = 40;
  if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') return false;
  auto read = [&](std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
      value = value << 8 | file[at + static_cast<std::size_t>(i)];
    return value;
  };
  const std::uint32_t bitsOffset = read(10, 4);
  const std::uint32_t infoSize = read(14, 4);
  const auto width = static_cast<std::int32_t>(read(18, 4));
  const auto height = static_cast<std::int32_t>(read(22, 4));
  const std::uint32_t planes = read(26, 2);
  const std::uint32_t depth = read(28, 2);
  const std::uint32_t compression = read(30, 4);
  std::uint32_t colours = read(46, 4);
  if (infoSize < kInfoHeader || width <= 0 || width > 0x8000 || height == 0 || height < -0x8000 ||
      height > 0x8000 || planes != 1 || compression != 0) {
    return false;
  }
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return false;
  if (depth <= 8 && colours == 0) colours = 1u << depth;
  if (depth > 8) colours = 0;
  const std::uint64_t tableEnd = kFileHeader + std::uint64_t{infoSize} + std::uint64_t{colours} * 4;
  const std::uint64_t rowBytes =
      (std::uint64_t{static_cast<std::uint32_t>(width)} * depth + 31) / 32 * 4;
  const std::uint64_t rows =
      static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height);
  return tableEnd <= bitsOffset && bitsOffset + rowBytes * rows <= file.size();
}

}  // namespace kelvo
