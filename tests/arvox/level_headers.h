// Member headers of levels 1, 2 and 3 made by hand, as other packers write
// them, for the header, reader and operation tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arvox/crc16.h"
#include "arvox/lzh_header.h"

namespace arvox_test {

// Extended headers: type, body, and the size of the next one (0 at the end).
struct Extension {
  std::uint8_t type;
  std::string body;
};

inline void Put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The chain of extended headers with size fields of `width` bytes (4 at
// level 3).
inline void PutExtensions(std::vector<std::uint8_t>& out,
                          const std::vector<Extension>& extensions, std::size_t width = 2) {
  for (const Extension& e : extensions) {
    out.push_back(e.type);
    out.insert(out.end(), e.body.begin(), e.body.end());
    const std::size_t next = &e != &extensions.back() ? (&e + 1)->body.size() + 1 + width : 0;
    if (width == 2) Put16(out, next);
    else Put32(out, static_cast<std::uint32_t>(next));
  }
}

inline std::size_t FirstSize(const std::vector<Extension>& extensions, std::size_t width = 2) {
  return extensions.empty() ? 0 : extensions[0].body.size() + 1 + width;
}

// The body of extended header 0x42: packed and original size, 64 bits each.
inline std::string Sizes64(std::uint64_t packed, std::uint64_t original) {
  std::string body;
  for (std::uint64_t value : {packed, original}) {
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<char>(value >> (8 * i)));
  }
  return body;
}

// The CRC of a whole level-2 or 3 header, into the extended header of type 0
// that starts at `at`.
inline void PutHeaderCrc(std::vector<std::uint8_t>& out, std::size_t at) {
  const std::uint16_t crc = arvox::Crc16Update(0, out.data(), out.size());
  out[at + 1] = static_cast<std::uint8_t>(crc);
  out[at + 2] = static_cast<std::uint8_t>(crc >> 8);
}

// A level-1 header: the base with its checksum, then the extended headers,
// which the packed size counts.
inline std::vector<std::uint8_t> Level1(const std::string& baseName,
                                 const std::vector<Extension>& extensions, std::uint32_t dataSize) {
  std::vector<std::uint8_t> out = {0, 0, '-', 'l', 'h', '5', '-'};
  std::size_t extended = 0;
  for (const Extension& e : extensions) extended += e.body.size() + 3;
  Put32(out, dataSize + static_cast<std::uint32_t>(extended));
  Put32(out, 0xA0B0C0D0);
  Put32(out, 0x5A8B1234);
  out.push_back(0x20);
  out.push_back(1);
  out.push_back(static_cast<std::uint8_t>(baseName.size()));
  out.insert(out.end(), baseName.begin(), baseName.end());
  Put16(out, 0xBEEF);
  out.push_back('U');
  Put16(out, FirstSize(extensions));
  out[0] = static_cast<std::uint8_t>(out.size() - 2);
  out[1] = arvox::HeaderChecksum(out.data(), out.size());
  PutExtensions(out, extensions);
  return out;
}

// The fixed fields of a level-2 or 3 header.
struct Fields {
  const char* method = "-lh5-";
  std::uint32_t packed = 1234;
  std::uint32_t original = 5678;
  std::uint16_t crc = 0xBEEF;  // of the data
  char system = 'U';
};

// The fields up to the system byte, as levels 2 and 3 share them.
inline std::vector<std::uint8_t> Level2Or3Start(std::uint8_t level, const Fields& fields) {
  std::vector<std::uint8_t> out(2);
  for (int i = 0; i < 5; ++i) out.push_back(static_cast<std::uint8_t>(fields.method[i]));
  Put32(out, fields.packed);
  Put32(out, fields.original);
  Put32(out, 946684800);  // 2000-01-01 00:00 UTC
  out.push_back(0x20);
  out.push_back(level);
  Put16(out, fields.crc);
  out.push_back(static_cast<std::uint8_t>(fields.system));
  return out;
}

// A level-2 header: its whole length first, a Unix time, the CRC of the
// header in an extended header of type 0 when `withCrc`. OS-9/68k's packer
// (system 'K') gives the length two bytes short.
inline std::vector<std::uint8_t> Level2(std::vector<Extension> extensions, bool withCrc,
                                        const Fields& fields = {}) {
  if (withCrc) extensions.insert(extensions.begin(), Extension{0x00, std::string(2, '\0')});
  std::vector<std::uint8_t> out = Level2Or3Start(2, fields);
  Put16(out, FirstSize(extensions));
  PutExtensions(out, extensions);
  const std::size_t given = out.size() - (fields.system == 'K' ? 2 : 0);
  out[0] = static_cast<std::uint8_t>(given);
  out[1] = static_cast<std::uint8_t>(given >> 8);
  if (withCrc) PutHeaderCrc(out, 26);
  return out;
}

// A level-3 header: 4-byte sizes, the whole length at byte 24.
inline std::vector<std::uint8_t> Level3(std::vector<Extension> extensions, bool withCrc,
                                        const Fields& fields = {}) {
  if (withCrc) extensions.insert(extensions.begin(), Extension{0x00, std::string(2, '\0')});
  std::vector<std::uint8_t> out = Level2Or3Start(3, fields);
  out[0] = 4;  // the width of the size fields
  Put32(out, 0);  // the length, set below
  Put32(out, static_cast<std::uint32_t>(FirstSize(extensions, 4)));
  PutExtensions(out, extensions, 4);
  for (int i = 0; i < 4; ++i) out[24 + i] = static_cast<std::uint8_t>(out.size() >> (8 * i));
  if (withCrc) PutHeaderCrc(out, 32);
  return out;
}

}  // namespace arvox_test
