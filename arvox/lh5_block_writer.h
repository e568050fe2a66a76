// One -lh5- block of the encoder: the codes gathered so far, their counts,
// and the writing of the block with its optimal tables.
#pragma once

#include <cstdint>

#include "arvox/bit_writer.h"
#include "arvox/lh5_format.h"

namespace arvox::lh5 {

constexpr unsigned kMaxBlockCodes = 16384;

struct Block {
  std::uint32_t count = 0;
  std::uint16_t codes[kMaxBlockCodes];      // byte values and 256 + length - 3
  std::uint16_t distances[kMaxBlockCodes];  // for matches
  std::uint32_t charCounts[kCharCodes] = {};
  std::uint32_t positionCounts[kPositionCodes] = {};
};

inline void AddLiteral(Block& block, std::uint8_t byte) {
  block.codes[block.count++] = byte;
  ++block.charCounts[byte];
}

inline void AddMatch(Block& block, unsigned length, unsigned distance) {
  auto code = static_cast<std::uint16_t>(256 + length - kMinMatch);
  block.codes[block.count] = code;
  block.distances[block.count++] = static_cast<std::uint16_t>(distance);
  ++block.charCounts[code];
  ++block.positionCounts[PositionCode(distance)];
}

// Writes `block` (at least one code) and empties it.
void WriteBlock(Block& block, BitWriter& out);

}  // namespace arvox::lh5
