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

template <typename Count, unsigned N>
void MakeCode(const Count* counts, Code<N>& code, bool withCodes = true) {
  unsigned used = 0, last = 0;
  for (unsigned s = 0; s < N; ++s)
    if (counts[s]) ++used, last = s;
  if (used <= 1) {
    std::memset(code.lengths, 0, N);
    std::memset(code.codes, 0, sizeof code.codes);
    code.single = static_cast<int>(last);
    return;
  }
  std::uint32_t wide[N];
  std::copy(counts, counts + N, wide);
  BuildCodeLengths(wide, N, kMaxCodeLength, code.lengths);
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
    std::uint16_t lengthCounts[kLengthCodes] = {};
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

// What each code takes; one that the code does not use is priced one bit
// over its longest.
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

// Writes the codes [from, to) held as one block.
void WriteBlock(Block& block, std::uint32_t from, std::uint32_t to, const CodeCounts& counts,
                BitWriter& out) {
  Code<kCharCodes> chars;
  Code<kPositionCodes> positions;
  MakeCode(counts.chars, chars);
  MakeCode(counts.positions, positions);

  out.Put(kBlockCountBits, to - from);
  WriteTables(out, chars, positions);
  for (std::uint32_t i = from; i < to; ++i) {
    unsigned code = block.codes[i];
    Put(out, chars, code);
    if (code < 256) continue;
    unsigned distance = block.distances[i];
    unsigned position = PositionCode(distance);
    Put(out, positions, position);
    out.Put(ExtraBits(position), distance - 1);
  }
  RecordPrices(chars, block.written.chars);
  RecordPrices(positions, block.written.positions);
}

// The held runs as a list that merging shortens: run r is followed by next[r].
struct RunList {
  unsigned next[kHeldSegments];
  unsigned previous[kHeldSegments];
  std::uint64_t bits[kHeldSegments];
  std::int64_t gain[kHeldSegments];  // of joining run r and the one after it
};

std::int64_t JoinGain(const Block& block, const RunList& list, unsigned r) {
  if (list.next[r] >= block.runs) return 0;
  CodeCounts joined = block.runCounts[r];
  AddCounts(joined, block.runCounts[list.next[r]]);
  return static_cast<std::int64_t>(list.bits[r] + list.bits[list.next[r]] + block.splitting.splitBits) -
         static_cast<std::int64_t>(BlockBits(joined));
}

// Joins neighbouring runs, the pair that saves the most bits first, while a
// join saves any. Run 0 stays the first.
void MergeRuns(Block& block, RunList& list) {
  const unsigned runs = block.runs;
  for (unsigned r = 0; r < runs; ++r) {
    list.next[r] = r + 1;
    list.previous[r] = r == 0 ? runs : r - 1;
    list.bits[r] = BlockBits(block.runCounts[r]);
  }
  for (unsigned r = 0; r < runs; ++r) list.gain[r] = JoinGain(block, list, r);
  for (;;) {
    unsigned best = runs;
    std::int64_t most = 0;
    for (unsigned r = 0; r < runs; r = list.next[r])
      if (list.gain[r] > most) most = list.gain[r], best = r;
    if (best == runs) break;
    unsigned gone = list.next[best];
    AddCounts(block.runCounts[best], block.runCounts[gone]);
    list.bits[best] = list.bits[best] + list.bits[gone] + block.splitting.splitBits - static_cast<std::uint64_t>(most);
    list.next[best] = list.next[gone];
    if (list.next[gone] < runs) list.previous[list.next[gone]] = best;
    list.gain[best] = JoinGain(block, list, best);
    if (list.previous[best] < runs) list.gain[list.previous[best]] = JoinGain(block, list, list.previous[best]);
  }
}

std::uint32_t RunEnd(const Block& block, const RunList& list, unsigned r) {
  return list.next[r] < block.runs ? block.runStart[list.next[r]] : block.count;
}

// Writes the merged runs; the last stays held when `keepLast`.
void WriteRuns(Block& block, const RunList& list, bool keepLast, BitWriter& out) {
  unsigned r = 0;
  for (; list.next[r] < block.runs || !keepLast; r = list.next[r]) {
    WriteBlock(block, block.runStart[r], RunEnd(block, list, r), block.runCounts[r], out);
    if (list.next[r] >= block.runs) {
      block.count = 0;
      block.runs = 0;
      return;
    }
  }
  std::uint32_t from = block.runStart[r];
  std::uint32_t rest = block.count - from;
  std::memmove(block.codes, block.codes + from, rest * sizeof block.codes[0]);
  std::memmove(block.distances, block.distances + from, rest * sizeof block.distances[0]);
  block.runCounts[0] = block.runCounts[r];
  block.runStart[0] = 0;
  block.count = rest;
  block.runs = 1;
}

void OpenRun(Block& block) {
  block.runCounts[block.runs] = CodeCounts{};
  block.runStart[block.runs] = block.count;
  ++block.runs;
  block.segmentEnd = block.count + block.splitting.segmentCodes;
}

}  // namespace

std::uint64_t BlockBits(const CodeCounts& counts, Prices* prices) {
  Code<kCharCodes> chars;
  Code<kPositionCodes> positions;
  MakeCode(counts.chars, chars, false);
  MakeCode(counts.positions, positions, false);
  if (prices != nullptr) {
    RecordPrices(chars, prices->chars);
    RecordPrices(positions, prices->positions);
  }
  BitCounter out;
  WriteTables(out, chars, positions);
  for (unsigned s = 0; s < kCharCodes; ++s) out.bits += std::uint64_t{counts.chars[s]} * chars.lengths[s];
  for (unsigned s = 0; s < kPositionCodes; ++s)
    out.bits += std::uint64_t{counts.positions[s]} * positions.lengths[s];
  return out.bits;
}

void AddCounts(CodeCounts& into, const CodeCounts& from) {
  for (unsigned s = 0; s < kCharCodes; ++s) into.chars[s] = static_cast<std::uint16_t>(into.chars[s] + from.chars[s]);
  for (unsigned s = 0; s < kPositionCodes; ++s)
    into.positions[s] = static_cast<std::uint16_t>(into.positions[s] + from.positions[s]);
}

CodeCounts RecentCounts(const Block& block) {
  CodeCounts counts;
  for (unsigned r = block.runs; r-- > 0;) {
    AddCounts(counts, block.runCounts[r]);
    if (block.count - block.runStart[r] >= kPricedCodes) break;
  }
  return counts;
}

void InitBlock(Block& block, Splitting splitting) {
  block.splitting = splitting;
  std::fill(std::begin(block.written.chars), std::begin(block.written.chars) + 256, 8);
  std::fill(std::begin(block.written.chars) + 256, std::end(block.written.chars), 9);
  std::fill(std::begin(block.written.positions), std::end(block.written.positions), 4);
  block.count = 0;
  block.runs = 0;
  OpenRun(block);
}

void EndSegment(Block& block, BitWriter& out) {
  if (block.count == kMaxBlockCodes) {
    RunList list;
    MergeRuns(block, list);
    // A last run of over half the held codes is written too, so that the next
    // merge comes no sooner than half a hold later.
    unsigned last = 0;
    while (list.next[last] < block.runs) last = list.next[last];
    WriteRuns(block, list, block.runStart[last] >= kMaxBlockCodes / 2, out);
  }
  OpenRun(block);
}

void FlushBlocks(Block& block, BitWriter& out) {
  if (block.count == block.runStart[block.runs - 1]) --block.runs;  // the open run is empty
  if (block.runs == 0) return;
  RunList list;
  MergeRuns(block, list);
  WriteRuns(block, list, false, out);
}

}  // namespace arvox::lh5
