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
  for (unsigned s = 0; s < N; ++s) used += counts[s] != 0;
  if (used <= 1) {
    for (unsigned s = 0; s < N; ++s)
      if (counts[s]) last = s;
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
void EmitZeros(unsigned run, Emit& emit) {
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
    EmitZeros(run, emit);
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
void WriteSingleChar(Out& out, unsigned symbol) {
  out.Put(kLengthCountBits, 0);
  out.Put(kLengthCountBits, 0);
  out.Put(kCharCountBits, 0);
  out.Put(kCharCountBits, symbol);
}

template <typename Out>
void WriteTables(Out& out, const Code<kCharCodes>& chars, const Code<kPositionCodes>& positions) {
  if (chars.single >= 0) {
    WriteSingleChar(out, static_cast<unsigned>(chars.single));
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

// The bits of the char table and the chars of a block whose `used` char
// symbols, ascending, have `weights` as counts (`count` of them, two or more),
// as WriteTables and the block would write them; their lengths go to `lengths`.
std::uint64_t CharBits(const std::uint16_t* used, const std::uint32_t* weights, unsigned count,
                       std::uint8_t* lengths) {
  // Ties fall to the lower symbol either way, so the lengths are those that
  // the whole table would get.
  BuildCodeLengths(weights, count, kMaxCodeLength, lengths);
  std::uint16_t lengthCounts[kLengthCodes] = {};
  auto tally = [&](unsigned symbol, unsigned, unsigned) { ++lengthCounts[symbol]; };
  std::uint64_t bits = 0;
  unsigned next = 0;  // the symbol after the last one used
  for (unsigned i = 0; i < count; ++i) {
    if (used[i] > next) EmitZeros(used[i] - next, tally);
    tally(lengths[i] + 2u, 0, 0);
    next = used[i] + 1u;
    bits += std::uint64_t{weights[i]} * lengths[i];
  }
  Code<kLengthCodes> lengthCode;
  MakeCode(lengthCounts, lengthCode, false);
  BitCounter out;
  WriteBitLengths(out, lengthCode, kLengthCountBits, kLengthZerosAfter);
  bits += out.bits + kCharCountBits + 4u * lengthCounts[1] + std::uint64_t{kCharCountBits} * lengthCounts[2];
  for (unsigned s = 0; s < kLengthCodes; ++s) bits += std::uint64_t{lengthCounts[s]} * lengthCode.lengths[s];
  return bits;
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

std::int64_t JoinGain(const CodeCounts* counts, unsigned runs, unsigned splitBits, const RunList& list,
                      unsigned r) {
  if (list.next[r] >= runs) return 0;
  CodeCounts joined = counts[r];
  AddCounts(joined, counts[list.next[r]]);
  return static_cast<std::int64_t>(list.bits[r] + list.bits[list.next[r]] + splitBits) -
         static_cast<std::int64_t>(BlockBits(joined));
}

void MergeRuns(Block& block, RunList& list) {
  JoinRuns(block.runCounts, block.runs, block.splitting.splitBits, list);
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
  block.segmentEnd = std::min(block.count + block.splitting.segmentCodes, kMaxBlockCodes);
}

}  // namespace

std::uint64_t BlockBits(const CodeCounts& counts, Prices* prices) {
  // Worked over the char symbols used only: a short block uses few.
  std::uint16_t used[kCharCodes];
  std::uint32_t weights[kCharCodes];
  unsigned count = 0;
  auto take = [&](unsigned s) {
    used[count] = static_cast<std::uint16_t>(s);
    weights[count] = counts.chars[s];
    count += counts.chars[s] != 0;
  };
  unsigned s = 0;
  for (; s + 4 <= kCharCodes; s += 4) {
    // Four counts at once: mostly zeros.
    std::uint64_t four;
    std::memcpy(&four, counts.chars + s, sizeof four);
    if (four != 0)
      for (unsigned k = s; k < s + 4; ++k) take(k);
  }
  for (; s < kCharCodes; ++s) take(s);
  Code<kCharCodes> chars;
  BitCounter out;
  if (count <= 1) {
    chars.single = count == 1 ? used[0] : 0;
    WriteSingleChar(out, static_cast<unsigned>(chars.single));
  } else {
    std::uint8_t lengths[kCharCodes];
    out.bits = CharBits(used, weights, count, lengths);
    if (prices != nullptr) {
      std::memset(chars.lengths, 0, kCharCodes);
      for (unsigned i = 0; i < count; ++i) chars.lengths[used[i]] = lengths[i];
    }
  }
  Code<kPositionCodes> positions;
  MakeCode(counts.positions, positions, false);
  WriteBitLengths(out, positions, kPositionCountBits, 0);
  for (unsigned s = 0; s < kPositionCodes; ++s)
    out.bits += std::uint64_t{counts.positions[s]} * positions.lengths[s];
  if (prices != nullptr) {
    RecordPrices(chars, prices->chars);
    RecordPrices(positions, prices->positions);
  }
  return out.bits;
}

std::uint64_t JoinRuns(CodeCounts* counts, unsigned runs, unsigned splitBits, RunList& list) {
  for (unsigned r = 0; r < runs; ++r) {
    list.next[r] = r + 1;
    list.previous[r] = r == 0 ? runs : r - 1;
    list.bits[r] = BlockBits(counts[r]);
  }
  for (unsigned r = 0; r < runs; ++r) list.gain[r] = JoinGain(counts, runs, splitBits, list, r);
  for (;;) {
    unsigned best = runs;
    std::int64_t most = 0;
    for (unsigned r = 0; r < runs; r = list.next[r])
      if (list.gain[r] > most) most = list.gain[r], best = r;
    if (best == runs) break;
    unsigned gone = list.next[best];
    AddCounts(counts[best], counts[gone]);
    list.bits[best] = list.bits[best] + list.bits[gone] + splitBits - static_cast<std::uint64_t>(most);
    list.next[best] = list.next[gone];
    if (list.next[gone] < runs) list.previous[list.next[gone]] = best;
    list.gain[best] = JoinGain(counts, runs, splitBits, list, best);
    if (list.previous[best] < runs) list.gain[list.previous[best]] = JoinGain(counts, runs, splitBits, list, list.previous[best]);
  }
  std::uint64_t bits = 0;
  for (unsigned r = 0; r < runs; r = list.next[r]) bits += list.bits[r] + (list.next[r] < runs ? splitBits : 0);
  return bits;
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
    if (block.count - block.runStart[r] >= block.splitting.pricedCodes) break;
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
  if (block.count == kMaxBlockCodes || block.runs == kHeldSegments) {
    RunList list;
    MergeRuns(block, list);
    // A last run of over half the held codes is written too, so that the next
    // merge comes no sooner than half a hold later. Where the runs ran out
    // first, the last has room to grow.
    unsigned last = 0;
    while (list.next[last] < block.runs) last = list.next[last];
    WriteRuns(block, list, block.count < kMaxBlockCodes || block.runStart[last] >= kMaxBlockCodes / 2, out);
  }
  OpenRun(block);
}

void CutSegment(Block& block, BitWriter& out) {
  if (block.count > block.runStart[block.runs - 1]) EndSegment(block, out);
}

void FlushBlocks(Block& block, BitWriter& out) {
  if (block.count == block.runStart[block.runs - 1]) --block.runs;  // the open run is empty
  if (block.runs == 0) return;
  RunList list;
  MergeRuns(block, list);
  WriteRuns(block, list, false, out);
}

}  // namespace arvox::lh5
