// The blocks of the -lh5- encoder: codes gather in segments; each full
// segment either joins the open block or, when separate tables code it in
// fewer bits, ends the block, which is then written with optimal tables.
#pragma once

#include <cstdint>

#include "arvox/codec/bit_writer.h"
#include "arvox/codec/lh5_format.h"

namespace arvox::lh5 {

constexpr unsigned kSegmentCodes = 4096;
constexpr unsigned kMaxBlockCodes = 32768;

struct CodeCounts {
  std::uint32_t chars[kCharCodes] = {};
  std::uint32_t positions[kPositionCodes] = {};
};

struct Block {
  std::uint32_t count = 0;      // codes held
  std::uint32_t committed = 0;  // of them, those in the open block
  std::uint16_t codes[kMaxBlockCodes];      // byte values and 256 + length - 3
  std::uint16_t distances[kMaxBlockCodes];  // for matches
  CodeCounts blockCounts;
  CodeCounts segmentCounts;
  std::uint64_t blockBits = 0;  // the open block's size, tables included
  // What each code took in the last block written, for the encoder's prices.
  std::uint8_t charBits[kCharCodes];
  std::uint8_t positionBits[kPositionCodes];
};

// Starts with prices for a first block: 8-bit literals, flat length and
// position codes.
void InitBlock(Block& block);

// Ends the segment: joins it to the open block or starts a new block with it.
void EndSegment(Block& block, BitWriter& out);

// Writes what is held.
void FlushBlocks(Block& block, BitWriter& out);

inline void AddLiteral(Block& block, std::uint8_t byte, BitWriter& out) {
  block.codes[block.count++] = byte;
  ++block.segmentCounts.chars[byte];
  if (block.count - block.committed == kSegmentCodes) EndSegment(block, out);
}

inline void AddMatch(Block& block, unsigned length, unsigned distance, BitWriter& out) {
  auto code = static_cast<std::uint16_t>(256 + length - kMinMatch);
  block.codes[block.count] = code;
  block.distances[block.count++] = static_cast<std::uint16_t>(distance);
  ++block.segmentCounts.chars[code];
  ++block.segmentCounts.positions[PositionCode(distance)];
  if (block.count - block.committed == kSegmentCodes) EndSegment(block, out);
}

}  // namespace arvox::lh5
