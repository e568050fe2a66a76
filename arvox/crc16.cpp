#include "arvox/crc16.h"

#include <array>

namespace arvox {
namespace {

// Eight tables, so that eight bytes are folded in per step: table k gives the
// effect of a byte followed by k zero bytes.
using Tables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables tables{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit) {
      value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
    }
    tables[0][i] = static_cast<std::uint16_t>(value);
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (unsigned i = 0; i < 256; ++i) {
      const std::uint16_t previous = tables[k - 1][i];
      tables[k][i] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  }
  return tables;
}

constexpr Tables kTables = MakeTables();

}  // namespace

std::uint16_t Crc16Update(std::uint16_t crc, const std::uint8_t* data,
                          std::size_t size) {
  const auto& t = kTables;
  for (; size >= 8; size -= 8, data += 8) {
    crc = static_cast<std::uint16_t>(
        t[7][(crc ^ data[0]) & 0xFF] ^ t[6][((crc >> 8) ^ data[1]) & 0xFF] ^ t[5][data[2]] ^
        t[4][data[3]] ^ t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]]);
  }
  for (; size > 0; --size, ++data) {
    crc = static_cast<std::uint16_t>(t[0][(crc ^ *data) & 0xFF] ^ (crc >> 8));
  }
  return crc;
}

}  // namespace arvox
