#include "arvox/codec/lh5_block_writer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "arvox/codec/huffman.h"

namespace arvox::lh5 {

namespace {

// A code ready to write: lengths and codes, with the lone-symbol case, where
// the table names the symbol and its code takes no bits.
template <unsigned N>
struct Code {
  std::uint8_t lengths[N];
  std::uint16_t codes[N];
  int single = -1;
};

template <unsigned N>
void MakeCode(const std::uint32_t* counts, Code<N>& code, bool withCodes = true) {
  unsigned used = 0, last = 0;
  for (unsigned s = 0; s < N; ++s)
    if (counts[s]) ++used, last = s;
  if (used <= 1) {
    std::memset(code.lengths, 0, N);
    std::memset(code.codes, 0, sizeof code.codes);
    code.single = static_cast<int>(last);
    return;
  }
  BuildCodeLengths(counts, N, kMaxCodeLength, code.lengths);
  if (withCodes) BuildCodes(code.lengths, N, code.codes);
  code.single = -1;
}

// Counts the bits instead of writing them, to price a block.
struct BitCounter {
  void Put(unsigned count, std::uint32_t) { bits += count; }
  std::uint64_t bits = 0;
};

template <typename Out, unsigned N>
void Put(Out& out, const Code<N>& code, unsigned symbol) {
  out.Put(code.lengths[symbol], code.codes[symbol]);
}

unsigned TrimmedSize(const std::uint8_t* lengths, unsigned n) {
  while (n > 0 && lengths[n - 1] == 0) --n;
  return n;
}

// The char code lengths as a sequence of length-table symbols: 0 one zero,
// 1 a run of 3..18 zeros (4 bits), 2 a run of 20.. zeros (9 bits), k + 2 a
// length k. `emit(symbol, extraBits, extra)` receives each.
template <typename Emit>
void WalkCharLengths(const std::uint8_t* lengths, Emit emit) {
  unsigned n = TrimmedSize(lengths, kCharCodes);
  unsigned i = 0;
  while (i < n) {
    unsigned k = lengths[i++];
    if (k != 0) {
      emit(k + 2, 0, 0);
      continue;
    }
    unsigned run = 1;
    while (i < n && lengths[i] == 0) ++run, ++i;
    if (run <= 2) {
      while (run-- > 0) emit(0, 0, 0);
    } else if (run <= 18) {
      emit(1, 4, run - 3);
    } else if (run == 19) {
      emit(0, 0, 0);
      emit(1, 4, 15);
    } else {
      emit(2, kCharCountBits, run - 20);
    }
  }
}

template <typename Out, unsigned N>
void WriteBitLengths(Out& out, const Code<N>& code, unsigned countBits, unsigned zerosAfter) {
  if (code.single >= 0) {
    out.Put(countBits, 0);
    out.Put(countBits, static_cast<unsigned>(code.single));
    return;
  }
  unsigned n = TrimmedSize(code.lengths, N);
  out.Put(countBits, n);
  unsigned i = 0;
  while (i < n) {
    unsigned k = code.lengths[i++];
    if (k <= 6)
      out.Put(3, k);
    else
      out.Put(k - 3, (1u << (k - 3)) - 2);
    if (i == zerosAfter) {
      unsigned zeros = 0;
      while (zeros < 3 && i < n && code.lengths[i] == 0) ++zeros, ++i;
      out.Put(2, zeros);
    }
  }
}

template <typename Out>
void WriteTables(Out& out, const Code<kCharCodes>& chars, const Code<kPositionCodes>& positions) {
  if (chars.single >= 0) {
    out.Put(kLengthCountBits, 0);
    out.Put(kLengthCountBits, 0);
    out.Put(kCharCountBits, 0);
    out.Put(kCharCountBits, static_cast<unsigned>(chars.single));
  } else {
    std::uint32_t lengthCounts[kLengthCodes] = {};
    WalkCharLengths(chars.lengths, [&](unsigned symbol, unsigned, unsigned) { ++lengthCounts[symbol]; });
    Code<kLengthCodes> lengthCode;
    MakeCode(lengthCounts, lengthCode);
    WriteBitLengths(out, lengthCode, kLengthCountBits, kLengthZerosAfter);
    out.Put(kCharCountBits, TrimmedSize(chars.lengths, kCharCodes));
    WalkCharLengths(chars.lengths, [&](unsigned symbol, unsigned extraBits, unsigned extra) {
      Put(out, lengthCode, symbol);
      out.Put(extraBits, extra);
    });
  }
  WriteBitLengths(out, positions, kPositionCountBits, 0);
}

// The bits of a block with these counts, tables included; the extra bits
// of the positions, the same however the codes are split, are left out.
std::uint64_t BlockBits(const CodeCounts& counts) {
  Code<kCharCodes> chars;
  Code<kPositionCodes> positions;
  MakeCode(counts.chars, chars, false);
  MakeCode(counts.positions, positions, false);
  BitCounter out;
  WriteTables(out, chars, positions);
  for (unsigned s = 0; s < kCharCodes; ++s) out.bits += std::uint64_t{counts.chars[s]} * chars.lengths[s];
  for (unsigned s = 0; s < kPositionCodes; ++s)
    out.bits += std::uint64_t{counts.positions[s]} * positions.lengths[s];
  return out.bits;
}

void Add(CodeCounts& into, const CodeCounts& from) {
  for (unsigned s = 0; s < kCharCodes; ++s) into.chars[s] += from.chars[s];
  for (unsigned s = 0; s < kPositionCodes; ++s) into.positions[s] += from.positions[s];
}

// A code that the block did not use is priced one bit over its longest.
template <unsigned N>
void RecordPrices(const Code<N>& code, std::uint8_t* bits) {
  if (code.single >= 0) {
    std::fill(bits, bits + N, 8);
    bits[code.single] = 1;
    return;
  }
  unsigned longest = *std::max_element(code.lengths, code.lengths + N);
  for (unsigned s = 0; s < N; ++s)
    bits[s] = static_cast<std::uint8_t>(code.lengths[s] ? code.lengths[s] : longest + 1);
}

// Writes the open block: the first `committed` codes.
void WriteBlock(Block& block, BitWriter& out) {
  Code<kCharCodes> chars;
  Code<kPositionCodes> positions;
  MakeCode(block.blockCounts.chars, chars);
  MakeCode(block.blockCounts.positions, positions);

  out.Put(kBlockCountBits, block.committed);
  WriteTables(out, chars, positions);
  for (std::uint32_t i = 0; i < block.committed; ++i) {
    unsigned code = block.codes[i];
    Put(out, chars, code);
    if (code < 256) continue;
    unsigned distance = block.distances[i];
    unsigned position = PositionCode(distance);
    Put(out, positions, position);
    if (position > 1) out.Put(position - 1, distance - 1);
  }
  RecordPrices(chars, block.charBits);
  RecordPrices(positions, block.positionBits);

  std::uint32_t rest = block.count - block.committed;
  std::memmove(block.codes, block.codes + block.committed, rest * sizeof block.codes[0]);
  std::memmove(block.distances, block.distances + block.committed, rest * sizeof block.distances[0]);
  block.count = rest;
  block.committed = 0;
  block.blockCounts = CodeCounts{};
}

}  // namespace

void InitBlock(Block& block) {
  std::fill(std::begin(block.charBits), std::begin(block.charBits) + 256, 8);
  std::fill(std::begin(block.charBits) + 256, std::end(block.charBits), 9);
  std::fill(std::begin(block.positionBits), std::end(block.positionBits), 4);
}

void EndSegment(Block& block, BitWriter& out) {
  std::uint64_t segmentBits = BlockBits(block.segmentCounts);
  if (block.committed == 0) {
    block.blockBits = segmentBits;
  } else {
    CodeCounts joined = block.blockCounts;
    Add(joined, block.segmentCounts);
    std::uint64_t joinedBits = BlockBits(joined);
    bool full = block.count + kSegmentCodes > kMaxBlockCodes;
    if (full || block.blockBits + segmentBits < joinedBits) {
      WriteBlock(block, out);
      block.blockBits = segmentBits;
    } else {
      block.blockBits = joinedBits;
    }
  }
  Add(block.blockCounts, block.segmentCounts);
  block.segmentCounts = CodeCounts{};
  block.committed = block.count;
}

void FlushBlocks(Block& block, BitWriter& out) {
  if (block.count > block.committed) EndSegment(block, out);
  if (block.committed > 0) WriteBlock(block, out);
}

}  // namespace arvox::lh5
