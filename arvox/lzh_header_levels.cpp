// Level-1 and level-2 headers. Both follow the fixed fields with a chain of
// extended headers (type byte, body, the next one's size), which hold the
// name, its folder and, at level 2, a CRC of the whole header. A level-1
// header counts its extended headers in the packed size; a level-2 header
// gives its own length in its first two bytes and a Unix time.
#include <cstring>
#include <string>

#include "archive/little_endian.h"
#include "archive/lzh_format.h"
#include "arvox/crc16.h"
#include "arvox/dos_time.h"
#include "arvox/lzh_header.h"

namespace arvox {
namespace {

using archive::Get16;
using archive::Get32;

// Level-1 fixed part after the name: CRC, system, first extended size.
constexpr std::size_t kLevel1Tail = 5;
constexpr std::size_t kExtendedMinimum = 3;  // type byte and the next size

struct Extensions {
  std::string name;
  std::string folder;
  bool hasName = false;
  std::size_t crcAt = 0;  // offset of the level-2 header CRC, 0 when none
  int attribute = -1;
  std::size_t end = 0;    // offset after the last extended header
};

// Walks the chain that starts at `at` with an extended header of `next`
// bytes, within `limit` bytes of the header.
HeaderStatus ReadExtensions(const std::uint8_t* data, std::size_t size, std::size_t at,
                            std::size_t next, std::size_t limit, Extensions& ext) {
  while (next != 0) {
    if (next < kExtendedMinimum || at + next > limit) return HeaderStatus::tooSmall;
    if (at + next > size) return HeaderStatus::truncated;
    const std::uint8_t* body = data + at + 1;
    const std::size_t bodyLength = next - kExtendedMinimum;
    switch (data[at]) {
      case 0x00:
        if (bodyLength >= 2) ext.crcAt = at + 1;
        break;
      case 0x01:
        ext.name.assign(reinterpret_cast<const char*>(body), bodyLength);
        ext.hasName = true;
        break;
      case 0x02:
        ext.folder.assign(reinterpret_cast<const char*>(body), bodyLength);
        break;
      case 0x40:
        if (bodyLength >= 1) ext.attribute = body[0];
        break;
      default: break;
    }
    at += next;
    next = Get16(data + at - 2);
  }
  ext.end = at;
  return HeaderStatus::ok;
}

// The folder's parts are separated by 0xFF; a level-0 name separates them by
// "\".
std::string JoinedName(const Extensions& ext, std::string name) {
  if (ext.hasName) name = ext.name;
  std::string folder = ext.folder;
  for (char& c : folder) {
    if (static_cast<std::uint8_t>(c) == 0xFF || c == '/') c = '\\';
  }
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + name;
}

HeaderStatus SetName(const std::string& name, const Extensions& ext, LzhHeader& header) {
  if (name.size() > kMaxMemberNameLength) return HeaderStatus::nameTooLong;
  header.nameLength = static_cast<std::uint8_t>(name.size());
  std::memcpy(header.name, name.data(), name.size());
  header.name[name.size()] = '\0';
  if (ext.attribute >= 0) header.attribute = static_cast<std::uint8_t>(ext.attribute);
  return HeaderStatus::ok;
}

HeaderStatus ParseLevel1(const std::uint8_t* data, std::size_t size, LzhHeader& header,
                         std::size_t& length) {
  if (size < kHeaderFixedSize) return HeaderStatus::truncated;
  const std::size_t base = std::size_t{data[archive::kLzhSizeAt]} + 2;
  const std::size_t nameLength = data[archive::kLzhNameLengthAt];
  if (base < kHeaderFixedSize + nameLength + kLevel1Tail) return HeaderStatus::tooSmall;
  if (size < base) return HeaderStatus::truncated;
  if (HeaderChecksum(data, base) != data[archive::kLzhChecksumAt]) return HeaderStatus::badChecksum;
  Extensions ext;
  if (HeaderStatus s = ReadExtensions(data, size, base, Get16(data + base - 2),
                                      kMaxAnyLevelHeaderLength, ext);
      s != HeaderStatus::ok) {
    return s;
  }
  ReadFixedFields(data, header);
  const std::size_t extended = ext.end - base;
  if (extended > header.packedSize) return HeaderStatus::tooSmall;
  header.packedSize -= static_cast<std::uint32_t>(extended);
  header.crc = Get16(data + kHeaderFixedSize + nameLength);
  length = ext.end;
  return SetName(JoinedName(ext, std::string(reinterpret_cast<const char*>(data + kHeaderFixedSize),
                                             nameLength)),
                 ext, header);
}

HeaderStatus ParseLevel2(const std::uint8_t* data, std::size_t size, LzhHeader& header,
                         std::size_t& length) {
  const std::size_t total = Get16(data + archive::kLzhSizeAt);
  if (total < archive::kLzhLevel2FixedSize) return HeaderStatus::tooSmall;
  if (size < total) return HeaderStatus::truncated;
  Extensions ext;
  if (HeaderStatus s = ReadExtensions(data, size, archive::kLzhLevel2FixedSize, Get16(data + archive::kLzhLevel2FirstSizeAt), total,
                                      ext);
      s != HeaderStatus::ok) {
    return s;
  }
  if (ext.crcAt != 0) {
    // The CRC covers the whole header with its own two bytes taken as 0.
    const std::uint8_t zeros[2] = {};
    std::uint16_t crc = Crc16Update(0, data, ext.crcAt);
    crc = Crc16Update(crc, zeros, 2);
    crc = Crc16Update(crc, data + ext.crcAt + 2, total - ext.crcAt - 2);
    if (crc != Get16(data + ext.crcAt)) return HeaderStatus::badChecksum;
  }
  ReadFixedFields(data, header);
  header.timeStamp = DosTimeOfUnixTime(Get32(data + archive::kLzhTimeAt));
  header.attribute = 0x20;
  header.crc = Get16(data + archive::kLzhDataCrcAt);
  length = total;
  return SetName(JoinedName(ext, ""), ext, header);
}

}  // namespace

std::size_t LzhHeaderExtent(const std::uint8_t* data, std::size_t size) {
  if (size <= kHeaderLevelOffset) return kHeaderLevelOffset + 1;
  switch (data[kHeaderLevelOffset]) {
    case 0: return std::size_t{data[archive::kLzhSizeAt]} + 2;
    case 1: break;
    case 2: return Get16(data + archive::kLzhSizeAt);
    default: return kHeaderLevelOffset + 1;  // enough to tell the level
  }
  std::size_t at = std::size_t{data[archive::kLzhSizeAt]} + 2;
  if (at > size) return at;
  for (std::size_t next = Get16(data + at - 2); next != 0; next = Get16(data + at - 2)) {
    if (next < kExtendedMinimum || at + next > kMaxAnyLevelHeaderLength) return at;
    if (at + next > size) return at + next;
    at += next;
  }
  return at;
}

HeaderStatus ParseAnyLevelHeader(const std::uint8_t* data, std::size_t size,
                                 LzhHeader& header, std::size_t& length) {
  if (size <= kHeaderLevelOffset) return ParseLzhHeader(data, size, header, length);
  switch (data[kHeaderLevelOffset]) {
    case 0: return ParseLzhHeader(data, size, header, length);
    case 1: return ParseLevel1(data, size, header, length);
    case 2: return ParseLevel2(data, size, header, length);
    default: return HeaderStatus::otherLevel;
  }
}

}  // namespace arvox
