// The member headers of LZH archives: level 0, which this library writes, and
// levels 1, 2 and 3, which other packers write and this library reads; the
// fields, their checks, and the bytes that store a level-0 header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/lzh_format.h"
#include "archive/lzh_levels.h"

namespace arvox {

// Bytes before the name: size, checksum, method, sizes, time, attribute,
// level and name length.
constexpr std::size_t kHeaderFixedSize = archive::kLzhNameAt;
// The header size byte counts at most 255 bytes after the first two.
constexpr std::size_t kMaxHeaderLength = 2 + 255;
// Longest name that fits beside the fixed part and the CRC.
constexpr std::size_t kMaxMemberNameLength = 255 - (kHeaderFixedSize - 2) - 2;

struct LzhHeader {
  char method[6] = {};           // e.g. "-lh5-", zero-terminated
  std::uint32_t packedSize = 0;  // data bytes after the header, extended headers not counted
  std::uint32_t originalSize = 0;
  std::uint32_t timeStamp = 0;   // MS-DOS time in the low word, date in the high
  std::uint8_t attribute = 0x20;
  std::uint8_t level = 0;        // as stored
  std::uint8_t nameLength = 0;
  char name[kMaxMemberNameLength + 1] = {};  // zero-terminated copy, folders joined with "\"
  std::uint16_t crc = 0;         // CRC-16 of the original data
};

// Whether the header's method is `method`, one of the archive::kLzh...Method.
bool HasMethod(const LzhHeader& header, std::string_view method);
// Sets the header's method to `method`, one of the archive::kLzh...Method.
void SetMethod(LzhHeader& header, std::string_view method);

enum class HeaderStatus {
  ok,
  truncated,       // fewer bytes than the header size byte announces
  tooSmall,        // the header size leaves no room for the fixed part, name, CRC
  badChecksum,
  otherLevel,      // a level the parser does not read (told before the checks above)
  nameTooLong,     // a level-1, 2 or 3 name longer than a level-0 header holds
  tooLarge,        // a member of 4 GiB or more, or a header over 64 KiB
};

// Reads one level-0 header from the start of `data`. The byte at data[0] must
// not be the archive's closing 0. On ok, `length` is the bytes the header
// occupies (header size + 2); bytes after the CRC, within the header, are
// skipped.
HeaderStatus ParseLzhHeader(const std::uint8_t* data, std::size_t size,
                            LzhHeader& header, std::size_t& length);

// The level byte's place, the same at every level.
constexpr std::size_t kHeaderLevelOffset = archive::kLzhLevelAt;
// The longest header of any level this library reads: a level-2 header's
// size field has 16 bits; longer level-1 chains of extended headers and
// longer level-3 headers are refused.
constexpr std::size_t kMaxAnyLevelHeaderLength = archive::kLzhMaxHeaderLength;

// Reads the fields at the same places at every level (method, sizes, time,
// attribute, level) from at least 21 bytes, clearing the others.
void ReadFixedFields(const std::uint8_t* data, LzhHeader& header);

// How many bytes the header at `data` spans, as far as the `size` bytes read
// so far tell (a level-1 header's extended headers are chained, each giving
// the next one's size); an answer above `size` asks for more bytes.
using archive::LzhHeaderExtent;

// Reads a header of level 0, 1, 2 or 3 as ParseLzhHeader does, so that it can
// be written back as level 0. `length` covers the extended headers, which
// `header.packedSize` does not count. The 64-bit sizes of extended header 0x42
// are taken; a member they make 4 GiB or larger is tooLarge.
HeaderStatus ParseAnyLevelHeader(const std::uint8_t* data, std::size_t size,
                                 LzhHeader& header, std::size_t& length);

// The low byte of the sum of the header bytes after the first two.
std::uint8_t HeaderChecksum(const std::uint8_t* header, std::size_t length);

// Writes `header` (name of at most kMaxMemberNameLength bytes) with its size
// and checksum into `out`, which holds kMaxHeaderLength bytes; returns the
// bytes written.
std::size_t WriteLzhHeader(const LzhHeader& header, std::uint8_t* out);

}  // namespace arvox
