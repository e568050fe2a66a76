// Little-endian numbers appended to a byte buffer, as the Windows file formats
// that the generators write keep them.
#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

inline void Put8(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put8(out, value);
  Put8(out, value >> 8);
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace resgen
