// -lh5- encoding: hash chains over the 8 KiB window and the distances of the
// last matches give the candidates; each stretch of the source is parsed for
// the fewest bits at the prices of the last block written. The source streams
// through a fixed buffer that keeps one window of history behind the stretch
// being parsed.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "arvox/codec/bit_writer.h"
#include "arvox/codec/lh5.h"
#include "arvox/codec/lh5_block_writer.h"
#include "arvox/codec/lh5_format.h"

namespace arvox {

namespace {

using namespace lh5;

// 64K chain heads (256 KiB): fewer strings of other bytes share a chain, whose
// steps through them cost more than the table.
constexpr unsigned kHashBits = 16;
constexpr unsigned kBufferSize = 1u << 16;
// Stay one short of the farthest distance that the position codes reach,
// which some decoders treat as out of the window.
constexpr unsigned kFarthest = kWindowSize - 1;
// Candidates tried per position: a few, unless long matches turn up, which
// are worth a longer search.
constexpr unsigned kShortChain = 32;
constexpr unsigned kLongChain = 64;
constexpr unsigned kLongMatch = 16;
// The walk ends after this many candidates in a row that gave nothing longer.
constexpr unsigned kFruitless = 16;
// Inside a match of kCoveringMatch bytes or more found earlier, the parse
// will mostly take that match: a few candidates are enough there.
constexpr unsigned kCoveringMatch = 16;
constexpr unsigned kCoveredChain = 4;
// A match this long is taken as it is, without weighing the others.
constexpr unsigned kNiceLength = 64;
// Bytes parsed at once.
constexpr unsigned kStretch = 4096;
// Matches kept per position: each longer, and farther, than the one before.
constexpr unsigned kMatchesPerPosition = 8;
// Distances of the last matches coded, tried where the chain found a match of
// kRecentWorthMatch bytes or more: in a bitmap the row above lies one stride
// back, beyond the candidates that a run of one colour puts on the chain
// first. In noise, where they seldom pay, they are not tried.
constexpr unsigned kRecentDistances = 4;
constexpr unsigned kRecentWorthMatch = 4;

struct Match {
  std::uint16_t length = 0;
  std::uint16_t distance = 0;
};

// One step of the cheapest parse found so far to a position: the code that
// ends there (length 1 a literal) and the bits to get there.
struct Step {
  std::uint32_t bits;
  std::uint16_t length;
  std::uint16_t distance;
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
  std::uint32_t head[1u << kHashBits] = {};
  std::uint32_t chain[kWindowSize] = {};
  Step steps[kStretch + 1];
  Match found[kMatchesPerPosition + 1];
  std::uint16_t recent[kRecentDistances] = {};
  std::uint32_t coveredUntil = 0;  // the end of the farthest-reaching long match found
  Match parsed[kStretch];
  Block block;
};

const std::uint8_t* At(const Encoder& e, std::uint32_t position) {
  return e.buffer + (position - e.base);
}

// Reads on until the buffer is full or the source is done, first dropping
// history older than one window before `position`.
void Fill(Encoder& e, std::uint32_t position) {
  std::uint32_t keepFrom = position > kWindowSize ? position - kWindowSize : 0;
  if (keepFrom > e.base) {
    std::memmove(e.buffer, At(e, keepFrom), e.end - keepFrom);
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

unsigned Hash(const std::uint8_t* p) {
  std::uint32_t v = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

// How far the bytes at `earlier` and `current` agree, from `length` on, up to
// `limit`: a word at a time, as the buffer's slack after its data lets a word
// reach past `limit`.
unsigned MatchLength(const std::uint8_t* earlier, const std::uint8_t* current, unsigned length,
                     unsigned limit) {
  if constexpr (std::endian::native == std::endian::little) {
    while (length < limit) {
      std::uint64_t a, b;
      std::memcpy(&a, earlier + length, 8);
      std::memcpy(&b, current + length, 8);
      if (a != b)
        return std::min(limit, length + static_cast<unsigned>(std::countr_zero(a ^ b)) / 8);
      length += 8;
    }
    return limit;
  }
  while (length < limit && earlier[length] == current[length]) ++length;
  return length;
}

// Enters `position` into its chain; answers the previous head.
std::uint32_t Insert(Encoder& e, std::uint32_t position) {
  std::uint32_t& head = e.head[Hash(At(e, position))];
  std::uint32_t previous = head;
  e.chain[position & (kWindowSize - 1)] = previous;
  head = position;
  return previous;
}

// Fills e.found with the nearest match of each new length at `position`,
// shortest first; answers how many.
unsigned FindMatches(Encoder& e, std::uint32_t position, std::uint32_t candidate,
                     unsigned maxLength) {
  const bool covered = position < e.coveredUntil;
  unsigned chainLimit = covered ? kCoveredChain : kShortChain;
  unsigned count = 0;
  unsigned bestLength = kMinMatch - 1;
  const std::uint8_t* current = At(e, position);
  std::uint32_t oldest = position > kFarthest ? position - kFarthest : 0;
  unsigned lastGain = 0;
  for (unsigned steps = 0; steps < chainLimit && steps - lastGain < kFruitless &&
                           candidate < position && candidate >= oldest;
       ++steps) {
    const std::uint8_t* earlier = At(e, candidate);
    if (earlier[bestLength] == current[bestLength] && earlier[0] == current[0] &&
        earlier[1] == current[1]) {
      unsigned length = MatchLength(earlier, current, 2, maxLength);
      if (length > bestLength) {
        bestLength = length;
        lastGain = steps;
        Match match{static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(position - candidate)};
        if (length >= kLongMatch && !covered) chainLimit = kLongChain;
        if (count == kMatchesPerPosition) --count;  // the longer one replaces the last
        e.found[count++] = match;
        if (length == maxLength) break;
      }
    }
    std::uint32_t next = e.chain[candidate & (kWindowSize - 1)];
    if (next >= candidate) break;
    candidate = next;
  }
  return count;
}

// Takes `match` into the e.found[0..count) unless a match as near is as long;
// drops the farther ones that it makes no longer. Answers the new count.
unsigned KeepMatch(Encoder& e, unsigned count, Match match) {
  unsigned at = 0;
  while (at < count && e.found[at].distance < match.distance) ++at;
  if (at > 0 && e.found[at - 1].length >= match.length) return count;
  unsigned past = at;
  while (past < count && e.found[past].length <= match.length) ++past;
  std::memmove(e.found + at + 1, e.found + past, (count - past) * sizeof(Match));
  e.found[at] = match;
  count = count - (past - at) + 1;
  if (count > kMatchesPerPosition) {
    e.found[kMatchesPerPosition - 1] = e.found[kMatchesPerPosition];  // the longest stays
    count = kMatchesPerPosition;
  }
  return count;
}

// Adds the matches at the recent distances to the `count` that the chain gave.
unsigned AddRecentMatches(Encoder& e, std::uint32_t position, unsigned count, unsigned maxLength) {
  const std::uint8_t* current = At(e, position);
  for (std::uint16_t distance : e.recent) {
    if (distance == 0 || distance > position) break;
    const std::uint8_t* earlier = current - distance;
    unsigned length = MatchLength(earlier, current, 0, maxLength);
    if (length >= kMinMatch)
      count = KeepMatch(e, count, {static_cast<std::uint16_t>(length), distance});
  }
  return count;
}

// Codes a match and puts its distance first among the recent ones.
void CodeMatch(Encoder& e, Match match) {
  AddMatch(e.block, match.length, match.distance, e.out);
  unsigned at = 0;
  while (at + 1 < kRecentDistances && e.recent[at] != match.distance) ++at;
  std::memmove(e.recent + 1, e.recent, at * sizeof e.recent[0]);
  e.recent[0] = match.distance;
}

// The bits of a match distance: its position code and the extra bits.
unsigned DistancePrice(const Block& block, unsigned distance) {
  unsigned position = PositionCode(distance);
  return block.positionBits[position] + (position > 1 ? position - 1 : 0);
}

void Relax(Step& step, std::uint32_t bits, unsigned length, unsigned distance) {
  if (bits < step.bits) step = {bits, static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)};
}

// Codes the cheapest parse of the `length` bytes at `start`: the steps are
// followed back from the end, then coded forwards.
void EmitParse(Encoder& e, std::uint32_t start, unsigned length) {
  unsigned count = 0;
  for (unsigned at = length; at > 0; at -= e.steps[at].length)
    e.parsed[count++] = {e.steps[at].length, e.steps[at].distance};
  std::uint32_t position = start;
  while (count-- > 0) {
    const Match& code = e.parsed[count];
    if (code.length == 1)
      AddLiteral(e.block, *At(e, position), e.out);
    else
      CodeMatch(e, code);
    position += code.length;
  }
}

// Parses up to kStretch bytes at `start`; answers how many it coded. A nice
// match ends the stretch and is coded as it is.
std::uint32_t ParseStretch(Encoder& e, std::uint32_t start) {
  auto length = static_cast<unsigned>(std::min<std::uint32_t>(kStretch, e.end - start));
  e.steps[0].bits = 0;
  // Steps are cleared only as far as a code can reach, since a nice match
  // often ends the stretch early.
  unsigned cleared = 0;
  for (unsigned i = 0; i < length; ++i) {
    for (unsigned reach = std::min(length, i + kMaxMatch); cleared < reach;)
      e.steps[++cleared].bits = UINT32_MAX;
    std::uint32_t position = start + i;
    std::uint32_t bits = e.steps[i].bits;
    Relax(e.steps[i + 1], bits + e.block.charBits[*At(e, position)], 1, 0);
    if (e.end - position < kMinMatch) continue;
    std::uint32_t candidate = Insert(e, position);
    auto maxLength = static_cast<unsigned>(std::min<std::uint32_t>(kMaxMatch, e.end - position));
    unsigned count = FindMatches(e, position, candidate, maxLength);
    if (count > 0 && e.found[count - 1].length >= kCoveringMatch)
      e.coveredUntil = std::max(e.coveredUntil, position + e.found[count - 1].length);
    if (count > 0 && e.found[count - 1].length >= kRecentWorthMatch)
      count = AddRecentMatches(e, position, count, maxLength);
    if (count > 0 && e.found[count - 1].length >= kNiceLength) {
      Match nice = e.found[count - 1];
      EmitParse(e, start, i);
      CodeMatch(e, nice);
      for (unsigned k = 1; k < nice.length; ++k)
        if (e.end - (position + k) >= kMinMatch) Insert(e, position + k);
      return i + nice.length;
    }
    unsigned shortest = kMinMatch;
    for (unsigned m = 0; m < count; ++m) {
      unsigned distance = e.found[m].distance;
      unsigned longest = std::min<unsigned>(e.found[m].length, length - i);
      std::uint32_t base = bits + DistancePrice(e.block, distance);
      const std::uint8_t* lengthBits = e.block.charBits + 256 - kMinMatch;
      for (unsigned l = shortest; l <= longest; ++l)
        Relax(e.steps[i + l], base + lengthBits[l], l, distance);
      shortest = std::max(shortest, longest + 1);
    }
  }
  EmitParse(e, start, length);
  return length;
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
    if (e.end - position < kStretch + kMaxMatch + 1 && e.unread > 0) {
      Fill(e, position);
      if (e.readFailed) return CodecStatus::readError;
    }
    position += ParseStretch(e, position);
    if (e.out.state() != BitWriter::State::ok) break;
  }
  return Finish(e, packedSize);
}

}  // namespace

CodecStatus Lh5Encode(ByteSource& in, std::uint32_t originalSize, ByteSink& out,
                      std::uint32_t limit, std::uint32_t& packedSize) {
  auto encoder = std::make_unique<Encoder>(in, originalSize, out, limit);
  InitBlock(encoder->block);
  return Run(*encoder, originalSize, packedSize);
}

}  // namespace arvox
