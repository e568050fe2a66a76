// The blocks of the -lh5- encoder: codes gather in short segments; when the
// hold is full, neighbouring runs of segments are joined for as long as a join
// saves bits, tables included, and the blocks before the last are written with
// optimal tables. The last, which the next codes may join, stays held.
#pragma once

#include <cstdint>

#include "arvox/codec/bit_writer.h"
#include "arvox/codec/lh5_format.h"
#include "arvox/codec/lh5_parse.h"

namespace arvox::lh5 {

constexpr unsigned kMaxBlockCodes = 32768;
constexpr unsigned kShortestSegment = 128;
constexpr unsigned kHeldSegments = kMaxBlockCodes / kShortestSegment;

// Counts of the codes of a block, which holds at most kMaxBlockCodes, or of
// a stretch added to those of the last runs held: under 16 bits either way.
struct CodeCounts {
  std::uint16_t chars[kCharCodes] = {};
  std::uint16_t positions[kPositionCodes] = {};
};

// How finely the codes are split: the segment's length in codes, a power of
// two from kShortestSegment to kMaxBlockCodes, and the bits that a split must
// save besides, for the time a block's tables take the decoder. Prices come
// from the last runs held that hold `pricedCodes` codes or more.
struct Splitting {
  unsigned segmentCodes;
  unsigned splitBits;
  unsigned pricedCodes = 2048;
};

struct Block {
  Splitting splitting;
  std::uint32_t count = 0;  // codes held
  std::uint32_t segmentEnd = 0;
  std::uint16_t codes[kMaxBlockCodes];      // byte values and 256 + length - 3
  std::uint16_t distances[kMaxBlockCodes];  // for matches
  // The held codes in runs of whole segments, the last one still filling; run
  // r starts at code runStart[r]. Runs are joined when the hold is full.
  unsigned runs = 0;
  std::uint32_t runStart[kHeldSegments];
  CodeCounts runCounts[kHeldSegments];
  // What each code took in the last block written.
  Prices written;
};

// Starts with prices for a first block: 8-bit literals, flat length and
// position codes.
void InitBlock(Block& block, Splitting splitting);

// Opens the next segment; when the hold's codes or runs are full, joins the
// runs into the blocks of fewest bits and writes all but the last.
void EndSegment(Block& block, BitWriter& out);

// Ends the segment here, sooner than its length, where a block may start.
void CutSegment(Block& block, BitWriter& out);

// Writes what is held.
void FlushBlocks(Block& block, BitWriter& out);

// The bits of a block with these counts, tables included; the extra bits of
// the positions, the same however the codes are split, are left out. With
// `prices`, also what each code would take there, as PricesOf gives it.
std::uint64_t BlockBits(const CodeCounts& counts, Prices* prices = nullptr);

void AddCounts(CodeCounts& into, const CodeCounts& from);

// Runs of codes as a list that joining shortens: run r is followed by next[r].
struct RunList {
  unsigned next[kHeldSegments];
  unsigned previous[kHeldSegments];
  std::uint64_t bits[kHeldSegments];
  std::int64_t gain[kHeldSegments];  // of joining run r and the one after it
};

// Joins neighbouring runs, the pair that saves the most bits first, while a
// join saves more than `splitBits`. Run 0 stays the first; the counts of each
// run left become those of the block it starts. Answers the blocks' bits, as
// BlockBits gives them, with splitBits for each split.
std::uint64_t JoinRuns(CodeCounts* counts, unsigned runs, unsigned splitBits, RunList& list);

// The codes of the last runs held, a measure of what codes cost here.
CodeCounts RecentCounts(const Block& block);


inline void EndCode(Block& block, BitWriter& out) {
  if (++block.count == block.segmentEnd) EndSegment(block, out);
}

// Counts a literal (length 1, the byte as its distance) or a match; answers
// its char code.
inline std::uint16_t CountCode(CodeCounts& counts, Match code) {
  if (code.length == 1) {
    ++counts.chars[code.distance];
    return code.distance;
  }
  auto symbol = static_cast<std::uint16_t>(256 + code.length - kMinMatch);
  ++counts.chars[symbol];
  ++counts.positions[PositionCode(code.distance)];
  return symbol;
}

inline void AddCode(Block& block, Match code, BitWriter& out) {
  block.codes[block.count] = CountCode(block.runCounts[block.runs - 1], code);
  block.distances[block.count] = code.distance;
  EndCode(block, out);
}

}  // namespace arvox::lh5
