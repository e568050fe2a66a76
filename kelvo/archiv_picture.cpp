#include "kelvo/archiv_picture.h"

#include "archive/little_endian.h"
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
  using archive::Get16;
  using archive::Get32;
  const std::uint8_t* bytes = file.data();
  const std::uint32_t bitsOffset = Get32(bytes + 10);
  const std::uint32_t infoSize = Get32(bytes + 14);
  const auto width = static_cast<std::int32_t>(Get32(bytes + 18));
  const auto height = static_cast<std::int32_t>(Get32(bytes + 22));
  const std::uint32_t planes = Get16(bytes + 26);
  const std::uint32_t depth = Get16(bytes + 28);
  const std::uint32_t compression = Get32(bytes + 30);
  std::uint32_t colours = Get32(bytes + 46);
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
