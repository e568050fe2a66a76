#include "kelvo/name_table.h"

#include <cstring>
#include <string>

#include "archive/ansi_case.h"
#include "archive/little_endian.h"

namespace kelvo {

std::uint16_t FindNamedResource(const std::uint8_t* table, std::size_t size, const char* name,
                                std::uint16_t type) {
  std::size_t at = 0;
  while (at < size && table[at] != 0) {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(table + at, 0, size - at));
    if (end == nullptr) return 0;
    const std::string entryName(reinterpret_cast<const char*>(table + at),
                                static_cast<std::size_t>(end - (table + at)));
    at = static_cast<std::size_t>(end - table) + 1;
    if (at + 4 > size) return 0;
    const std::uint16_t entryType = archive::Get16(table + at);
    const std::uint16_t entryId = archive::Get16(table + at + 2);
    at += 4;
    if (entryType == type && archive::AnsiEqualNoCase(entryName.c_str(), name)) return entryId;
  }
  return 0;
}

}  // namespace kelvo
