// The fixed parameters of the -lh5- method that the encoder and the decoder
// share.
#pragma once

#include <bit>
#include <cstdint>

namespace arvox::lh5 {

constexpr unsigned kWindowBits = 13;
constexpr unsigned kWindowSize = 1u << kWindowBits;  // 8 KiB
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 256;
// The farthest match the decoder accepts; the position codes reach 8192.
constexpr unsigned kMaxDistance = kWindowSize;

// Literal and length codes: 256 byte values, then lengths 3..256.
constexpr unsigned kCharCodes = 256 + kMaxMatch - kMinMatch + 1;  // 510
constexpr unsigned kCharCountBits = 9;
// Position codes: 0 is distance 1, code j > 0 carries j - 1 extra bits.
constexpr unsigned kPositionCodes = kWindowBits + 1;  // 14
constexpr unsigned kPositionCountBits = 4;
// The table that codes the character code lengths.
constexpr unsigned kLengthCodes = 19;
constexpr unsigned kLengthCountBits = 5;
// After the third length of that table, two bits tell how many zeros follow.
constexpr unsigned kLengthZerosAfter = 3;

constexpr unsigned kMaxCodeLength = 16;
constexpr unsigned kBlockCountBits = 16;

// The position code of a match distance (1..8192): 0 for 1, else the bit
// length of distance - 1.
inline unsigned PositionCode(unsigned distance) {
  return static_cast<unsigned>(std::bit_width(distance - 1));
}

// The bits of the distance that follow its position code: the distance less
// the lowest of its code, which for codes 0 and 1 is the distance itself.
inline unsigned ExtraBits(unsigned position) { return position > 1 ? position - 1 : 0; }

}  // namespace arvox::lh5
