#include "arvox/lzh_header.h"

#include <cstring>

#include "archive/little_endian.h"
#include "archive/lzh_format.h"

namespace arvox {
namespace {

using archive::Get16;
using archive::Get32;
using archive::Set16;
using archive::Set32;

}  // namespace

bool HasMethod(const LzhHeader& header, std::string_view method) {
  return std::string_view(header.method, archive::kLzhMethodLength) == method;
}

void SetMethod(LzhHeader& header, std::string_view method) {
  std::memcpy(header.method, method.data(), archive::kLzhMethodLength);
  header.method[archive::kLzhMethodLength] = '\0';
}

std::uint8_t HeaderChecksum(const std::uint8_t* header, std::size_t length) {
  unsigned sum = 0;
  for (std::size_t i = 2; i < length; ++i) sum += header[i];
  return static_cast<std::uint8_t>(sum);
}

void ReadFixedFields(const std::uint8_t* data, LzhHeader& header) {
  header = LzhHeader{};
  std::memcpy(header.method, data + archive::kLzhMethodAt, archive::kLzhMethodLength);
  header.packedSize = Get32(data + archive::kLzhPackedSizeAt);
  header.originalSize = Get32(data + archive::kLzhOriginalSizeAt);
  header.timeStamp = Get32(data + archive::kLzhTimeAt);
  header.attribute = data[archive::kLzhAttributeAt];
  header.level = data[archive::kLzhLevelAt];
}

HeaderStatus ParseLzhHeader(const std::uint8_t* data, std::size_t size,
                            LzhHeader& header, std::size_t& length) {
  if (size > archive::kLzhLevelAt && data[archive::kLzhLevelAt] != 0) {
    return HeaderStatus::otherLevel;
  }
  if (size < 2) return HeaderStatus::truncated;
  length = std::size_t{data[archive::kLzhSizeAt]} + 2;
  if (length < kHeaderFixedSize + 2) return HeaderStatus::tooSmall;
  if (size < length) return HeaderStatus::truncated;
  const std::uint8_t nameLength = data[archive::kLzhNameLengthAt];
  if (kHeaderFixedSize + nameLength + 2 > length) return HeaderStatus::tooSmall;
  if (HeaderChecksum(data, length) != data[archive::kLzhChecksumAt]) {
    return HeaderStatus::badChecksum;
  }

  ReadFixedFields(data, header);
  header.nameLength = nameLength;
  std::memcpy(header.name, data + kHeaderFixedSize, nameLength);
  header.crc = Get16(data + kHeaderFixedSize + nameLength);
  return HeaderStatus::ok;
}

std::size_t WriteLzhHeader(const LzhHeader& header, std::uint8_t* out) {
  const std::size_t nameLength = header.nameLength;
  const std::size_t length = kHeaderFixedSize + nameLength + 2;
  out[archive::kLzhSizeAt] = static_cast<std::uint8_t>(length - 2);
  std::memcpy(out + archive::kLzhMethodAt, header.method, archive::kLzhMethodLength);
  Set32(out + archive::kLzhPackedSizeAt, header.packedSize);
  Set32(out + archive::kLzhOriginalSizeAt, header.originalSize);
  Set32(out + archive::kLzhTimeAt, header.timeStamp);
  out[archive::kLzhAttributeAt] = header.attribute;
  out[archive::kLzhLevelAt] = 0;
  out[archive::kLzhNameLengthAt] = static_cast<std::uint8_t>(nameLength);
  std::memcpy(out + kHeaderFixedSize, header.name, nameLength);
  Set16(out + kHeaderFixedSize + nameLength, header.crc);
  out[archive::kLzhChecksumAt] = HeaderChecksum(out, length);
  return length;
}

}  // namespace arvox
