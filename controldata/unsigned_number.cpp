#include "controldata/unsigned_number.h"

namespace controldata {

std::optional<uint32_t> ReadUnsigned(std::string_view text, uint32_t maximum) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked at every digit, so the value cannot wrap however long the text.
    if (value > maximum) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

uint16_t NumberFieldValue(std::string_view text) {
  return static_cast<uint16_t>(ReadUnsigned(text, 0xFFFF).value_or(0));
}

}  // namespace controldata
