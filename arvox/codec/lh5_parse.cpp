#include "arvox/codec/lh5_parse.h"

#include <algorithm>

namespace arvox::lh5 {

namespace {

// The bits of a match distance: its position code and the extra bits.
unsigned DistancePrice(const Prices& prices, unsigned distance) {
  unsigned position = PositionCode(distance);
  return prices.positions[position] + ExtraBits(position);
}

void Relax(Step& step, std::uint32_t bits, unsigned length, unsigned distance) {
  if (bits < step.bits) step = {bits, static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)};
}

}  // namespace

unsigned ParseCheapest(const std::uint8_t* bytes, const Candidates& found, unsigned from, unsigned to,
                       const Prices& prices, ParseWork& work, Match* codes) {
  const unsigned length = to - from;
  Step* steps = work.steps;
  steps[0].bits = 0;
  for (unsigned i = 1; i <= length; ++i) steps[i].bits = UINT32_MAX;
  const std::uint8_t* lengthBits = prices.chars + 256 - kMinMatch;
  bytes += from;
  const std::uint32_t* first = found.first + from;
  for (unsigned i = 0; i < length; ++i) {
    std::uint32_t bits = steps[i].bits;
    Relax(steps[i + 1], bits + prices.chars[bytes[i]], 1, bytes[i]);
    unsigned shortest = kMinMatch;
    for (std::uint32_t m = first[i]; m < first[i + 1]; ++m) {
      unsigned distance = found.matches[m].distance;
      unsigned longest = std::min<unsigned>(found.matches[m].length, length - i);
      std::uint32_t base = bits + DistancePrice(prices, distance);
      for (unsigned l = shortest; l <= longest; ++l) Relax(steps[i + l], base + lengthBits[l], l, distance);
      shortest = std::max(shortest, longest + 1);
    }
  }
  // Followed back from the end, then turned round.
  unsigned count = 0;
  for (unsigned at = length; at > 0; at -= steps[at].length) codes[count++] = {steps[at].length, steps[at].distance};
  std::reverse(codes, codes + count);
  return count;
}

}  // namespace arvox::lh5
