#include "arvox/codec/lh5_match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace arvox::lh5 {

namespace {

// Stay one short of the farthest distance that the position codes reach,
// which some decoders treat as out of the window.
constexpr unsigned kFarthest = kWindowSize - 1;
// Inside a match of kCoveringMatch bytes or more found earlier, the parse
// will mostly take that match: a few candidates are enough there.
constexpr unsigned kCoveringMatch = 16;
constexpr unsigned kCoveredChain = 4;
// A match this long is the only candidate at its position, and the positions
// it covers are not searched: the parse takes it as it is.
constexpr unsigned kNiceLength = 64;
// Text repeats phrases rather than long runs: past this length the parse
// seldom does better than to take the match as it is.
constexpr unsigned kTextNiceLength = 20;
// The recent distances are tried where the chain found a match of this many
// bytes or more: in a bitmap the row above lies one stride back, beyond the
// candidates that a run of one colour puts on the chain first. In noise,
// where they seldom pay, they are not tried.
constexpr unsigned kRecentWorthMatch = 4;

const std::uint8_t* At(const Window& w, std::uint32_t position) { return w.data + (position - w.base); }

std::uint32_t Three(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

unsigned Hash(std::uint32_t v, unsigned bits) { return (v * 2654435761u) >> (32 - bits); }

// How far the bytes at `earlier` and `current` agree, from `length` on, up to
// `limit`: a word at a time, as the window's slack lets a word reach past
// `limit`.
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

// The earlier positions where a walk starts: the head of the position's chain
// and, with four-byte chains, the latest position whose three bytes hash alike.
struct Heads {
  std::uint32_t chain;
  std::uint32_t nearest;
};

// Enters `position`, with kMinMatch bytes or more from it, into the tables.
// Insert, WalkChain and AddRecentMatches are marked inline: with Find made
// twice, GCC would otherwise call them at each position: up to 14% more
// instructions on bitmaps.
template <bool kFourBytes>
inline Heads Insert(MatchFinder& f, const Window& w, std::uint32_t position) {
  const std::uint8_t* p = At(w, position);
  Heads heads{position, position};
  unsigned key;
  if constexpr (kFourBytes) {
    std::uint16_t& latest = f.nearest[Hash(Three(p), kNearHashBits)];
    // A position more than 64 KiB back comes out as a later one, which the
    // bytes compared then accept or refuse like any other.
    heads.nearest = position - static_cast<std::uint16_t>(position - latest);
    latest = static_cast<std::uint16_t>(position);
    if (w.end - position == kMinMatch) return heads;  // no fourth byte to key on
    key = Hash(Three(p) << 8 | p[3], kHashBits);
  } else {
    key = Hash(Three(p), kHashBits);
  }
  heads.chain = f.head[key];
  f.chain[position & (kWindowSize - 1)] = heads.chain;
  f.head[key] = position;
  return heads;
}

template <bool kFourBytes>
void InsertAll(MatchFinder& f, const Window& w, std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t p = from; p < to; ++p)
    if (w.end - p >= kMinMatch) Insert<kFourBytes>(f, w, p);
}

std::uint16_t Pair(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// What a walk of a chain found: the matches put out, and whether the walk
// stopped at its limit of steps with candidates left in the window.
struct Walk {
  unsigned count;
  bool cut;
};

// Walks the chain from `candidate` and puts the nearest match of each new
// length at `position` into `out`, shortest first.
inline Walk WalkChain(MatchFinder& f, const Window& w, std::uint32_t position,
                      std::uint32_t candidate, unsigned maxLength, Match* out) {
  const bool covered = position < f.coveredUntil;
  const unsigned chainLimit = covered ? kCoveredChain : f.chainLength;
  unsigned count = 0;
  // A four-byte chain is walked for matches longer than three bytes.
  unsigned bestLength = f.fourByteChains ? kMinMatch : kMinMatch - 1;
  const std::uint8_t* current = At(w, position);
  const std::uint8_t* origin = w.data - w.base;
  const std::uint16_t head = Pair(current);
  std::uint32_t oldest = position > kFarthest ? position - kFarthest : 0;
  for (unsigned steps = 0; candidate < position && candidate >= oldest; ++steps) {
    if (steps == chainLimit) return {count, true};
    const std::uint8_t* earlier = origin + candidate;
    // A longer match agrees on the two bytes that end the best so far, and
    // on the first two.
    if (Pair(earlier + bestLength - 1) == Pair(current + bestLength - 1) && Pair(earlier) == head) {
      unsigned length = MatchLength(earlier, current, 2, maxLength);
      if (length > bestLength) {
        bestLength = length;
        if (count == kMatchesPerPosition) --count;  // the longer one replaces the last
        out[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(position - candidate)};
        if (length == maxLength) break;
      }
    }
    std::uint32_t next = f.chain[candidate & (kWindowSize - 1)];
    if (next >= candidate) break;
    candidate = next;
  }
  return {count, false};
}

// Takes `match` into out[0..count) unless a match as near is as long; drops
// the farther ones that it makes no longer. Answers the new count.
unsigned KeepMatch(Match* out, unsigned count, Match match) {
  unsigned at = 0;
  while (at < count && out[at].distance < match.distance) ++at;
  if (at > 0 && out[at - 1].length >= match.length) return count;
  unsigned past = at;
  while (past < count && out[past].length <= match.length) ++past;
  std::memmove(out + at + 1, out + past, (count - past) * sizeof(Match));
  out[at] = match;
  count = count - (past - at) + 1;
  if (count > kMatchesPerPosition) {
    out[kMatchesPerPosition - 1] = out[kMatchesPerPosition];  // the longest stays
    count = kMatchesPerPosition;
  }
  return count;
}

inline unsigned AddRecentMatches(const MatchFinder& f, const Window& w, std::uint32_t position,
                                 unsigned count, unsigned maxLength, Match* out) {
  const std::uint8_t* current = At(w, position);
  for (std::uint16_t distance : f.recent) {
    if (distance == 0 || distance > position) break;
    unsigned length = MatchLength(current - distance, current, 0, maxLength);
    if (length >= kMinMatch) count = KeepMatch(out, count, {static_cast<std::uint16_t>(length), distance});
  }
  return count;
}

// Adds the match at `candidate` where it is nearer than those found.
unsigned AddNearMatch(const Window& w, std::uint32_t position, std::uint32_t candidate,
                      unsigned count, unsigned maxLength, Match* out) {
  const std::uint32_t distance = position - candidate;
  if (distance == 0 || distance > kFarthest || distance > position) return count;
  if (count > 0 && out[0].distance <= distance) return count;
  const std::uint8_t* current = At(w, position);
  unsigned length = MatchLength(current - distance, current, 0, maxLength);
  if (length < kMinMatch) return count;
  return KeepMatch(out, count, {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)});
}

void NoteRecent(MatchFinder& f, std::uint16_t distance) {
  unsigned at = 0;
  while (at + 1 < kRecentDistances && f.recent[at] != distance) ++at;
  std::memmove(f.recent + 1, f.recent, at * sizeof f.recent[0]);
  f.recent[0] = distance;
}

template <bool kFourBytes>
void Find(MatchFinder& finder, const Window& window, std::uint32_t start, unsigned length,
          Candidates& found) {
  length = std::min({length, kMaxStretch, window.end - start});
  std::uint32_t used = 0;
  std::uint32_t skipUntil = 0;
  unsigned i = 0;
  // One slot more than a position can take: KeepMatch may hold one over.
  for (; i < length && used + kMatchesPerPosition + 1 <= kCandidateRoom; ++i) {
    found.first[i] = used;
    std::uint32_t position = start + i;
    if (window.end - position < kMinMatch) continue;
    const Heads heads = Insert<kFourBytes>(finder, window, position);
    if (position < skipUntil) continue;
    auto maxLength = static_cast<unsigned>(std::min<std::uint32_t>(kMaxMatch, window.end - position));
    Match* out = found.matches + used;
    const Walk walk = WalkChain(finder, window, position, heads.chain, maxLength, out);
    unsigned count = walk.count;
    if (kFourBytes) count = AddNearMatch(window, position, heads.nearest, count, maxLength, out);
    if (count > 0 && out[count - 1].length >= kCoveringMatch)
      finder.coveredUntil = std::max(finder.coveredUntil, position + out[count - 1].length);
    // A whole walk saw every position in the window that starts with the
    // bytes of the chain's key, a recent distance among them.
    if (walk.cut && count > 0 && out[count - 1].length >= kRecentWorthMatch)
      count = AddRecentMatches(finder, window, position, count, maxLength, out);
    if (count == 0) continue;
    Match longest = out[count - 1];
    NoteRecent(finder, longest.distance);
    if (longest.length >= (kFourBytes ? kTextNiceLength : kNiceLength)) {
      out[0] = longest;
      count = 1;
      skipUntil = position + longest.length;
    }
    used += count;
  }
  found.first[i] = used;
  found.positions = i;
}

}  // namespace

bool TextLike(const std::uint8_t* bytes, unsigned length) {
  // Every stretch of a bitmap has a quarter or more of other bytes, so the
  // count soon passes the limit there.
  const unsigned limit = length / 32;
  unsigned other = 0;
  for (unsigned i = 0; i < length && other <= limit; ++i) {
    std::uint8_t b = bytes[i];
    other += (b < 0x20 || b > 0x7e) && b != '\t' && b != '\n' && b != '\r';
  }
  return other <= limit;
}

void ChainBy(MatchFinder& finder, const Window& window, std::uint32_t position, bool fourBytes) {
  if (finder.fourByteChains == fourBytes) return;
  finder.fourByteChains = fourBytes;
  std::fill(std::begin(finder.head), std::end(finder.head), 0);
  std::uint32_t from = std::max(window.base, position > kWindowSize ? position - kWindowSize : 0);
  if (fourBytes)
    InsertAll<true>(finder, window, from, position);
  else
    InsertAll<false>(finder, window, from, position);
}

void FindCandidates(MatchFinder& finder, const Window& window, std::uint32_t start,
                    unsigned length, Candidates& found) {
  if (finder.fourByteChains)
    Find<true>(finder, window, start, length, found);
  else
    Find<false>(finder, window, start, length, found);
}

}  // namespace arvox::lh5
