#include "arvox/lzh_header.h"

#include <cstring>

#include "archive/little_endian.h"

namespace arvox {
namespace {

using archive::Get32;
using archive::Set32;

}  // namespace

std::uint8_t HeaderChecksum(const std::uint8_t* header, std::size_t length) {
  unsigned sum = 0;
  for (std::size_t i = 2; i < length; ++i) sum += header[i];
  return static_cast<std::uint8_t>(sum);
}

void ReadFixedFields(const std::uint8_t* data, LzhHeader& header) {
  header = LzhHeader{};
  std::memcpy(header.method, data + 2, 5);
  header.packedSize = Get32(data + 7);
  header.originalSize = Get32(data + 11);
  header.timeStamp = Get32(data + 15);
  header.attribute = data[19];
  header.level = data[kHeaderLevelOffset];
}

HeaderStatus ParseLzhHeader(const std::uint8_t* data, std::size_t size,
                            LzhHeader& header, std::size_t& length) {
  if (size > kHeaderLevelOffset && data[kHeaderLevelOffset] != 0) return HeaderStatus::otherLevel;
  if (size < 2) return HeaderStatus::truncated;
  length = std::size_t{data[0]} + 2;
  if (length < kHeaderFixedSize + 2) return HeaderStatus::tooSmall;
  if (size < length) return HeaderStatus::truncated;
  const std::uint8_t nameLength = data[21];
  if (kHeaderFixedSize + nameLength + 2 > length) return HeaderStatus::tooSmall;
  if (HeaderChecksum(data, length) != data[1]) return HeaderStatus::badChecksum;

  ReadFixedFields(data, header);
  header.nameLength = nameLength;
  std::memcpy(header.name, data + kHeaderFixedSize, nameLength);
  const std::uint8_t* crc = data + kHeaderFixedSize + nameLength;
  header.crc = static_cast<std::uint16_t>(crc[0] | (crc[1] << 8));
  return HeaderStatus::ok;
}

std::size_t WriteLzhHeader(const LzhHeader& header, std::uint8_t* out) {
  const std::size_t nameLength = header.nameLength;
  const std::size_t length = kHeaderFixedSize + nameLength + 2;
  out[0] = static_cast<std::uint8_t>(length - 2);
  std::memcpy(out + 2, header.method, 5);
  Set32(out + 7, header.packedSize);
  Set32(out + 11, header.originalSize);
  Set32(out + 15, header.timeStamp);
  out[19] = header.attribute;
  out[20] = 0;
  out[21] = static_cast<std::uint8_t>(nameLength);
  std::memcpy(out + kHeaderFixedSize, header.name, nameLength);
  out[kHeaderFixedSize + nameLength] = static_cast<std::uint8_t>(header.crc);
  out[kHeaderFixedSize + nameLength + 1] = static_cast<std::uint8_t>(header.crc >> 8);
  out[1] = HeaderChecksum(out, length);
  return length;
}

}  // namespace arvox
