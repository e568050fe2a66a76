// The candidates of the -lh5- encoder: hash chains over the 8 KiB window give,
// for each position of a stretch, the nearest match of each new length.
#pragma once

#include <cstdint>

#include "arvox/codec/lh5_format.h"

namespace arvox::lh5 {

// Longest stretch of positions searched and parsed at once.
constexpr unsigned kMaxStretch = 8192;
// Matches kept per position: each longer, and farther, than the one before.
constexpr unsigned kMatchesPerPosition = 8;
constexpr unsigned kCandidateRoom = 24576;
constexpr unsigned kHashBits = 15;
constexpr unsigned kNearHashBits = 14;
// Distances of the longest matches found lately, tried again at each position.
constexpr unsigned kRecentDistances = 4;

struct Match {
  std::uint16_t length = 0;
  std::uint16_t distance = 0;
};

// The bytes searched: data[0] is the byte at position `base`; they run to
// `end`, with kMaxMatch bytes of slack behind them for word-wide compares.
struct Window {
  const std::uint8_t* data;
  std::uint32_t base;
  std::uint32_t end;
};

// Candidates tried per position: in code and text, farther and longer matches
// keep turning up well down the chain. The long chain of the best effort
// packs code about 0.1% smaller in 1.2 times the time.
constexpr unsigned kNormalChain = 128;
constexpr unsigned kLongChain = 1024;

struct MatchFinder {
  unsigned chainLength = kNormalChain;
  // The chains link positions that agree on their first three bytes, as a
  // bitmap's pixels need, or for text on four: there most positions that
  // share three bytes match no further, and walking past them is most of the
  // time spent. The nearest match of three bytes then comes from `nearest`.
  bool fourByteChains = false;
  std::uint32_t head[1u << kHashBits] = {};
  std::uint32_t chain[kWindowSize] = {};
  // The latest position, its low 16 bits, of each hash of three bytes.
  std::uint16_t nearest[1u << kNearHashBits] = {};
  std::uint16_t recent[kRecentDistances] = {};
  std::uint32_t coveredUntil = 0;  // the end of the farthest-reaching long match found
};

// The matches of `positions` positions: those of position i are
// matches[first[i]] to matches[first[i + 1]], shortest first.
struct Candidates {
  std::uint32_t positions = 0;
  std::uint32_t first[kMaxStretch + 1];
  Match matches[kCandidateRoom];
};

// Whether `length` bytes read as text: all but a few printable ASCII.
bool TextLike(const std::uint8_t* bytes, unsigned length);

// Chains the positions from `position` on by four bytes or by three. On a
// change the window's positions before it are entered again under the new key.
void ChainBy(MatchFinder& finder, const Window& window, std::uint32_t position, bool fourBytes);

// Enters the positions from `start` on into the chains and finds their
// candidates, up to `length` positions or until the room runs short.
void FindCandidates(MatchFinder& finder, const Window& window, std::uint32_t start,
                    unsigned length, Candidates& found);

}  // namespace arvox::lh5
