// The parse of the -lh5- encoder: over a stretch's candidates, the path of
// literals and matches that costs the fewest bits at the given prices.
#pragma once

#include <cstdint>

#include "arvox/codec/lh5_match_finder.h"

namespace arvox::lh5 {

// The bits that each code takes, as some block's tables give them.
struct Prices {
  std::uint8_t chars[kCharCodes];
  std::uint8_t positions[kPositionCodes];
};

// One step of the cheapest path found so far to a position: the code that
// ends there (length 1 a literal) and the bits to get there.
struct Step {
  std::uint32_t bits;
  std::uint16_t length;
  std::uint16_t distance;
};

struct ParseWork {
  Step steps[kMaxStretch + 1];
};

// Fills `codes` with the cheapest parse of the bytes from..to of the stretch
// at `bytes` whose candidates `found` holds (a literal is length 1 with the
// byte as its distance); answers the number of codes.
unsigned ParseCheapest(const std::uint8_t* bytes, const Candidates& found, unsigned from, unsigned to,
                       const Prices& prices, ParseWork& work, Match* codes);

}  // namespace arvox::lh5
