// Level-1, level-2 and level-3 headers, read so that they can be written back
// as level 0: the layout comes from archive/lzh_levels, the checks from here.
// A level-1 header keeps the level-0 checksum over its first part; levels 2
// and 3 may keep a CRC of the whole header in extended header 0x00, and give
// a Unix time.
#include <cstring>

#include "archive/little_endian.h"
#include "archive/lzh_format.h"
#include "archive/lzh_levels.h"
#include "arvox/crc16.h"
#include "arvox/dos_time.h"
#include "arvox/lzh_header.h"

namespace arvox {
namespace {

using archive::Get16;
using archive::Get32;
using archive::LzhLayout;
using archive::LzhLayoutStatus;

HeaderStatus FromLayoutStatus(LzhLayoutStatus status) {
  switch (status) {
    case LzhLayoutStatus::ok: return HeaderStatus::ok;
    case LzhLayoutStatus::truncated: return HeaderStatus::truncated;
    case LzhLayoutStatus::broken: return HeaderStatus::tooSmall;
    case LzhLayoutStatus::tooLarge: return HeaderStatus::tooLarge;
    case LzhLayoutStatus::otherLevel: return HeaderStatus::otherLevel;
  }
  return HeaderStatus::truncated;
}

// The sizes and the name, after ReadFixedFields.
HeaderStatus TakeLayout(const LzhLayout& layout, LzhHeader& header) {
  // Where the library's sizes have 32 bits, a larger member is refused, not cut.
  if (layout.packedSize > 0xFFFFFFFFu || layout.originalSize > 0xFFFFFFFFu) {
    return HeaderStatus::tooLarge;
  }
  header.packedSize = static_cast<std::uint32_t>(layout.packedSize);
  header.originalSize = static_cast<std::uint32_t>(layout.originalSize);
  const std::size_t nameLength = archive::JoinLzhName(layout, header.name, sizeof header.name);
  if (nameLength > kMaxMemberNameLength) return HeaderStatus::nameTooLong;
  header.nameLength = static_cast<std::uint8_t>(nameLength);
  if (layout.attribute >= 0) header.attribute = static_cast<std::uint8_t>(layout.attribute);
  return HeaderStatus::ok;
}

// The CRC covers the first `length` bytes of the header with its own two
// bytes taken as 0.
bool HeaderCrcMatches(const std::uint8_t* data, std::size_t length, std::size_t crcAt) {
  if (crcAt + 2 > length) return false;
  const std::uint8_t zeros[2] = {};
  std::uint16_t crc = Crc16Update(0, data, crcAt);
  crc = Crc16Update(crc, zeros, 2);
  crc = Crc16Update(crc, data + crcAt + 2, length - crcAt - 2);
  return crc == Get16(data + crcAt);
}

HeaderStatus ParseLevel1(const std::uint8_t* data, const LzhLayout& layout, LzhHeader& header) {
  const std::size_t base = std::size_t{data[archive::kLzhSizeAt]} + 2;
  if (HeaderChecksum(data, base) != data[archive::kLzhChecksumAt]) return HeaderStatus::badChecksum;
  ReadFixedFields(data, header);
  header.crc = Get16(data + kHeaderFixedSize + data[archive::kLzhNameLengthAt]);
  return TakeLayout(layout, header);
}

HeaderStatus ParseLevel2Or3(const std::uint8_t* data, const LzhLayout& layout,
                            LzhHeader& header) {
  if (layout.headerCrcAt != 0 && !HeaderCrcMatches(data, layout.length, layout.headerCrcAt)) {
    // Which length OS-9/68k's packer took for its CRC is not known: the
    // length it gives counts too.
    const bool os9 = data[archive::kLzhLevelAt] == 2 && data[archive::kLzhOsAt] == archive::kLzhOs9;
    if (!os9 || !HeaderCrcMatches(data, Get16(data), layout.headerCrcAt)) {
      return HeaderStatus::badChecksum;
    }
  }
  ReadFixedFields(data, header);
  header.timeStamp = DosTimeOfUnixTime(Get32(data + archive::kLzhTimeAt));
  header.attribute = 0x20;
  header.crc = Get16(data + archive::kLzhDataCrcAt);
  return TakeLayout(layout, header);
}

}  // namespace

HeaderStatus ParseAnyLevelHeader(const std::uint8_t* data, std::size_t size,
                                 LzhHeader& header, std::size_t& length) {
  if (size <= kHeaderLevelOffset || data[kHeaderLevelOffset] == 0) {
    return ParseLzhHeader(data, size, header, length);
  }
  LzhLayout layout;
  if (const LzhLayoutStatus s = archive::ReadLzhLayout(data, size, layout);
      s != LzhLayoutStatus::ok) {
    return FromLayoutStatus(s);
  }
  const HeaderStatus status = data[kHeaderLevelOffset] == 1 ? ParseLevel1(data, layout, header)
                                                             : ParseLevel2Or3(data, layout, header);
  if (status == HeaderStatus::ok) length = layout.length;
  return status;
}

}  // namespace arvox
