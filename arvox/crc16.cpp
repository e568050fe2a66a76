#include "arvox/crc16.h"

#include <array>

namespace arvox {
namespace {

// Sixteen tables, so that sixteen bytes are folded in per step: table k gives
// the effect of a byte followed by k zero bytes. Each step waits on the one
// before it through two look-ups, so the longer the step, the faster.
using Tables = std::array<std::array<std::uint16_t, 256>, 16>;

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
  for (; size >= 16; size -= 16, data += 16) {
    crc = static_cast<std::uint16_t>(
        t[15][(crc ^ data[0]) & 0xFF] ^ t[14][((crc >> 8) ^ data[1]) & 0xFF] ^ t[13][data[2]] ^
        t[12][data[3]] ^ t[11][data[4]] ^ t[10][data[5]] ^ t[9][data[6]] ^ t[8][data[7]] ^
        t[7][data[8]] ^ t[6][data[9]] ^ t[5][data[10]] ^ t[4][data[11]] ^ t[3][data[12]] ^
        t[2][data[13]] ^ t[1][data[14]] ^ t[0][data[15]]);
  }
  for (; size > 0; --size, ++data) {
    crc = static_cast<std::uint16_t>(t[0][(crc ^ *data) & 0xFF] ^ (crc >> 8));
  }
  return crc;
}

}  // namespace arvox
