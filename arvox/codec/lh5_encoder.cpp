// -lh5- encoding: the source streams through a fixed buffer that keeps one
// window of history behind the stretch being parsed. Each stretch's candidates
// are found once; it is parsed at the prices of the last codes held, then
// again at those that its own codes give, while that pays. At best effort it
// is then split into blocks, and each block parsed again at its own prices.
#include <algorithm>
#include <cstring>
#include <memory>

#include "arvox/codec/bit_writer.h"
#include "arvox/codec/lh5.h"
#include "arvox/codec/lh5_block_writer.h"
#include "arvox/codec/lh5_format.h"
#include "arvox/codec/lh5_match_finder.h"
#include "arvox/codec/lh5_parse.h"

namespace arvox {

namespace {

using namespace lh5;

constexpr unsigned kBufferSize = 1u << 16;
constexpr unsigned kTextSample = 2048;
// Parses of one stretch at most.
constexpr unsigned kPasses = 2;
// Where a second parse saves under 1/kWorthDivisor of a stretch's bits, as in
// text, the next kUnpaidStretches are parsed once.
constexpr unsigned kWorthDivisor = 1000;
constexpr unsigned kUnpaidStretches = 15;
// A block costs the decoder about as much time as a thousand bytes of data:
// at normal effort a split must save more than this.
constexpr Splitting kNormalSplitting{4096, 2000};
// At best effort the encoder ends the segments itself where it found blocks,
// and a stretch is priced by 8,192 or more of the codes held: machine code
// packs 0.05% smaller so, and other inputs the same.
constexpr Splitting kBestSplitting{kMaxBlockCodes, 0, 8192};
// At best effort a stretch is split into blocks as the block writer would
// split it, with the last codes held as one run before it. Each block's bytes
// are then parsed again at that block's own prices, while that saves bits.
constexpr unsigned kReparses = 3;
// A parse that saves under 1/kReparseWorth of the stretch's bits is the last.
constexpr unsigned kReparseWorth = 1000;
// The units that the split joins: the held codes, then runs of kUnitCodes of
// the stretch's codes. Bitmaps gain from blocks this fine: their colours
// change every few rows.
constexpr unsigned kUnitCodes = 64;
constexpr unsigned kMaxUnits = 1 + kMaxStretch / kUnitCodes;

struct Regrouping {
  // Unit 0 counts the codes held. Joining leaves in the first unit of each
  // block the counts of the block; then counts[b] are those of block b.
  CodeCounts counts[kMaxUnits];
  unsigned unitByte[kMaxUnits + 1];  // where unit u starts in the stretch
  unsigned unitCode[kMaxUnits + 1];
  RunList list;
  unsigned blocks = 0;
  bool joinsHeld = false;  // whether block 0 continues the codes held
  unsigned blockByte[kMaxUnits + 1];
  // Where block b starts in the codes kept and in the codes tried.
  unsigned keptCut[kMaxUnits + 1];
  unsigned trialCut[kMaxUnits + 1];
};

struct Encoder {
  Encoder(ByteSource& source, std::uint32_t size, ByteSink& sink, std::uint32_t limit)
      : in(source), unread(size), out(sink, limit) {}

  ByteSource& in;
  std::uint32_t unread;
  bool readFailed = false;
  BitWriter out;
  // buffer[0] holds the byte at position `base`; data runs to `end`.
  std::uint32_t base = 0;
  std::uint32_t end = 0;
  std::uint8_t buffer[kBufferSize + kMaxMatch] = {};
  MatchFinder finder;
  Candidates found;
  ParseWork work;
  Match codes[kMaxStretch];
  Match trial[kMaxStretch];
  Block block;
  std::unique_ptr<Regrouping> regrouping;  // at best effort
  unsigned parseOnce = 0;  // stretches left before a second parse is tried again
  // Whether text-like stretches take the finder's cheaper path: at normal
  // effort, where packing time counts.
  bool textPath = false;
};

// Reads on until the buffer is full or the source is done, first dropping
// history older than one window before `position`.
void Fill(Encoder& e, std::uint32_t position) {
  std::uint32_t keepFrom = position > kWindowSize ? position - kWindowSize : 0;
  if (keepFrom > e.base) {
    std::memmove(e.buffer, e.buffer + (keepFrom - e.base), e.end - keepFrom);
    e.base = keepFrom;
  }
  std::uint32_t room = kBufferSize - (e.end - e.base);
  std::uint32_t want = std::min(room, e.unread);
  std::uint8_t* into = e.buffer + (e.end - e.base);
  std::size_t got = 0;
  while (got < want) {
    std::size_t n = e.in.Read(into + got, want - got);
    if (n == 0 || n > want - got || e.in.Failed()) break;
    got += n;
  }
  if (got < want) e.readFailed = true;
  e.end += static_cast<std::uint32_t>(got);
  e.unread -= static_cast<std::uint32_t>(got);
}

// The counts of `codes` added to `counts`; answers the extra bits of their
// distances, which the counts leave out.
std::uint64_t Count(const Match* codes, unsigned count, CodeCounts& counts) {
  std::uint64_t extra = 0;
  for (unsigned i = 0; i < count; ++i)
    if (CountCode(counts, codes[i]) >= 256) extra += ExtraBits(PositionCode(codes[i].distance));
  return extra;
}

// Splits the stretch's `count` codes into blocks: segments of them, after
// `open` as unit 0, joined as the block writer would join them.
void SplitStretch(Regrouping& g, const CodeCounts& open, const Match* codes, unsigned count) {
  g.counts[0] = open;
  unsigned units = 1, bytes = 0;
  for (unsigned from = 0; from < count; ++units) {
    const unsigned to = std::min(from + kUnitCodes, count);
    g.counts[units] = CodeCounts{};
    g.unitByte[units] = bytes;
    g.unitCode[units] = from;
    for (; from < to; ++from) {
      CountCode(g.counts[units], codes[from]);
      bytes += codes[from].length;
    }
  }
  JoinRuns(g.counts, units, 0, g.list);
  g.joinsHeld = g.list.next[0] > 1;
  g.blocks = 0;
  for (unsigned r = g.joinsHeld ? 0 : 1; r < units; r = g.list.next[r]) {
    g.blockByte[g.blocks] = g.unitByte[std::max(r, 1u)];
    g.keptCut[g.blocks++] = g.unitCode[std::max(r, 1u)];
  }
  g.blockByte[g.blocks] = bytes;
  g.keptCut[g.blocks] = count;
}

// The bits of `codes` in g's blocks, block b from codes[cut[b]], with the
// extra bits; leaves each block's counts in g.
std::uint64_t BlocksBits(Regrouping& g, const CodeCounts& open, const Match* codes, const unsigned* cut) {
  std::uint64_t bits = 0;
  for (unsigned b = 0; b < g.blocks; ++b) {
    CodeCounts& counts = g.counts[b];
    counts = b == 0 && g.joinsHeld ? open : CodeCounts{};
    bits += Count(codes + cut[b], cut[b + 1] - cut[b], counts) + BlockBits(counts);
  }
  return bits;
}

// Parses each of g's blocks again at the prices of its counts into `codes`;
// answers their number and leaves in `cut` where each block starts.
unsigned ParseBlocks(Encoder& e, const Regrouping& g, const std::uint8_t* bytes, Match* codes, unsigned* cut) {
  unsigned count = 0;
  for (unsigned b = 0; b < g.blocks; ++b) {
    Prices prices;
    BlockBits(g.counts[b], &prices);
    cut[b] = count;
    count += ParseCheapest(bytes, e.found, g.blockByte[b], g.blockByte[b + 1], prices, e.work, codes + count);
  }
  cut[g.blocks] = count;
  return count;
}

// Splits e.codes, `count` of them, into blocks, and parses the blocks again
// while that saves bits; answers the number of codes left in e.codes, whose
// blocks start at e.regrouping->keptCut.
unsigned Regroup(Encoder& e, const CodeCounts& open, const std::uint8_t* bytes, unsigned count) {
  Regrouping& g = *e.regrouping;
  SplitStretch(g, open, e.codes, count);
  std::uint64_t bits = BlocksBits(g, open, e.codes, g.keptCut);
  for (unsigned round = 0; round < kReparses; ++round) {
    const unsigned trialCount = ParseBlocks(e, g, bytes, e.trial, g.trialCut);
    const std::uint64_t trialBits = BlocksBits(g, open, e.trial, g.trialCut);
    if (trialBits >= bits) break;
    const bool last = (bits - trialBits) * kReparseWorth < bits;
    bits = trialBits;
    count = trialCount;
    std::memcpy(e.codes, e.trial, count * sizeof(Match));
    std::copy(g.trialCut, g.trialCut + g.blocks + 1, g.keptCut);
    if (last) break;
  }
  return count;
}

// Parses the stretch whose candidates e.found holds, at `start`, and hands
// the cheapest codes to the block.
void ParseAndCode(Encoder& e, std::uint32_t start) {
  const std::uint8_t* bytes = e.buffer + (start - e.base);
  const CodeCounts open = RecentCounts(e.block);
  // An empty block prices by the codes last written.
  Prices prices = e.block.written;
  const auto openBits =
      static_cast<std::int64_t>(BlockBits(open, e.block.count > 0 ? &prices : nullptr));
  const unsigned passes = e.parseOnce > 0 ? 1 : kPasses;
  if (e.parseOnce > 0) --e.parseOnce;
  std::int64_t bestBits = INT64_MAX;
  unsigned best = 0;
  for (unsigned pass = 0; pass < passes; ++pass) {
    unsigned count = ParseCheapest(bytes, e.found, 0, e.found.positions, prices, e.work, e.trial);
    CodeCounts counts = open;
    // The prices of this parse's codes, for the next pass if there is one.
    auto bits = static_cast<std::int64_t>(Count(e.trial, count, counts) +
                                          BlockBits(counts, &prices)) - openBits;
    if (pass > 0 && (bestBits - bits) * static_cast<std::int64_t>(kWorthDivisor) < bestBits)
      e.parseOnce = kUnpaidStretches;
    if (bits >= bestBits) break;
    bestBits = bits;
    best = count;
    std::memcpy(e.codes, e.trial, count * sizeof(Match));
  }
  if (!e.regrouping) {
    for (unsigned i = 0; i < best && e.out.state() == BitWriter::State::ok; ++i) AddCode(e.block, e.codes[i], e.out);
    return;
  }
  // Each block found starts a segment of the block writer, so that it can
  // split where the blocks were parsed.
  best = Regroup(e, open, bytes, best);
  const Regrouping& g = *e.regrouping;
  for (unsigned b = 0; b < g.blocks && e.out.state() == BitWriter::State::ok; ++b) {
    CutSegment(e.block, e.out);
    for (unsigned i = g.keptCut[b]; i < g.keptCut[b + 1] && e.out.state() == BitWriter::State::ok; ++i)
      AddCode(e.block, e.codes[i], e.out);
  }
}

CodecStatus Finish(Encoder& e, std::uint32_t& packedSize) {
  if (e.out.state() == BitWriter::State::ok) {
    FlushBlocks(e.block, e.out);
    e.out.Finish();
  }
  switch (e.out.state()) {
    case BitWriter::State::ok: break;
    case BitWriter::State::writeError: return CodecStatus::writeError;
    case BitWriter::State::limitReached: return CodecStatus::notSmaller;
  }
  packedSize = e.out.written();
  return CodecStatus::ok;
}

CodecStatus Run(Encoder& e, std::uint32_t size, std::uint32_t& packedSize) {
  std::uint32_t position = 0;
  while (position < size) {
    if (e.end - position < kMaxStretch + kMaxMatch + 1 && e.unread > 0) {
      Fill(e, position);
      if (e.readFailed) return CodecStatus::readError;
    }
    const Window window{e.buffer, e.base, e.end};
    if (e.textPath) {
      // A stretch's first bytes tell its kind well enough.
      const unsigned ahead = std::min(kTextSample, e.end - position);
      ChainBy(e.finder, window, position, TextLike(e.buffer + (position - e.base), ahead));
    }
    FindCandidates(e.finder, window, position, kMaxStretch, e.found);
    ParseAndCode(e, position);
    position += e.found.positions;
    if (e.out.state() != BitWriter::State::ok) break;
  }
  return Finish(e, packedSize);
}

}  // namespace

CodecStatus Lh5Encode(ByteSource& in, std::uint32_t originalSize, ByteSink& out,
                      std::uint32_t limit, std::uint32_t& packedSize, Lh5Effort effort) {
  auto encoder = std::make_unique<Encoder>(in, originalSize, out, limit);
  const bool best = effort == Lh5Effort::best;
  InitBlock(encoder->block, best ? kBestSplitting : kNormalSplitting);
  encoder->finder.chainLength = best ? kLongChain : kNormalChain;
  encoder->textPath = !best;
  if (best) encoder->regrouping = std::make_unique<Regrouping>();
  return Run(*encoder, originalSize, packedSize);
}

}  // namespace arvox
