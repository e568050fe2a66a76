#include "arvox/lh5_block_writer.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "arvox/huffman.h"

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
void MakeCode(const std::uint32_t* counts, Code<N>& code) {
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
  BuildCodes(code.lengths, N, code.codes);
  code.single = -1;
}

template <unsigned N>
void Put(BitWriter& out, const Code<N>& code, unsigned symbol) {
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

template <unsigned N>
void WriteBitLengths(BitWriter& out, const Code<N>& code, unsigned countBits,
                     unsigned zerosAfter) {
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

void WriteCharTables(BitWriter& out, const Code<kCharCodes>& chars) {
  if (chars.single >= 0) {
    out.Put(kLengthCountBits, 0);
    out.Put(kLengthCountBits, 0);
    out.Put(kCharCountBits, 0);
    out.Put(kCharCountBits, static_cast<unsigned>(chars.single));
    return;
  }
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

}  // namespace

void WriteBlock(Block& block, BitWriter& out) {
  Code<kCharCodes> chars;
  Code<kPositionCodes> positions;
  MakeCode(block.charCounts, chars);
  MakeCode(block.positionCounts, positions);

  out.Put(kBlockCountBits, block.count);
  WriteCharTables(out, chars);
  WriteBitLengths(out, positions, kPositionCountBits, 0);
  for (std::uint32_t i = 0; i < block.count; ++i) {
    unsigned code = block.codes[i];
    Put(out, chars, code);
    if (code < 256) continue;
    unsigned distance = block.distances[i];
    unsigned position = PositionCode(distance);
    Put(out, positions, position);
    if (position > 1) out.Put(position - 1, distance - 1);
  }
  block.count = 0;
  std::fill(std::begin(block.charCounts), std::end(block.charCounts), 0);
  std::fill(std::begin(block.positionCounts), std::end(block.positionCounts), 0);
}

}  // namespace arvox::lh5
