// The level-0 member header that LHA tools write: the fields, their checks,
// and the bytes that store them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arvox {

// Bytes before the name: size, checksum, method, sizes, time, attribute,
// level and name length.
constexpr std::size_t kHeaderFixedSize = 22;
// The header size byte counts at most 255 bytes after the first two.
constexpr std::size_t kMaxHeaderLength = 2 + 255;
// Longest name that fits beside the fixed part and the CRC.
constexpr std::size_t kMaxMemberNameLength = 255 - (kHeaderFixedSize - 2) - 2;

struct LzhHeader {
  char method[6] = {};           // e.g. "-lh5-", zero-terminated
  std::uint32_t packedSize = 0;  // data bytes after the header
  std::uint32_t originalSize = 0;
  std::uint32_t timeStamp = 0;   // MS-DOS time in the low word, date in the high
  std::uint8_t attribute = 0x20;
  std::uint8_t level = 0;
  std::uint8_t nameLength = 0;
  char name[kMaxMemberNameLength + 1] = {};  // zero-terminated copy
  std::uint16_t crc = 0;         // CRC-16 of the original data
};

enum class HeaderStatus {
  ok,
  truncated,       // fewer bytes than the header size byte announces
  tooSmall,        // the header size leaves no room for the fixed part, name, CRC
  badChecksum,
  notLevel0,
};

// Reads one header from the start of `data`. The byte at data[0] must not be
// the archive's closing 0. On ok, `length` is the bytes the header occupies
// (header size + 2); bytes after the CRC, within the header, are skipped.
HeaderStatus ParseLzhHeader(const std::uint8_t* data, std::size_t size,
                            LzhHeader& header, std::size_t& length);

// The low byte of the sum of the header bytes after the first two.
std::uint8_t HeaderChecksum(const std::uint8_t* header, std::size_t length);

// Writes `header` (name of at most kMaxMemberNameLength bytes) with its size
// and checksum into `out`, which holds kMaxHeaderLength bytes; returns the
// bytes written.
std::size_t WriteLzhHeader(const LzhHeader& header, std::uint8_t* out);

}  // namespace arvox
