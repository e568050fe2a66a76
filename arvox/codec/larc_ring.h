// What LArc's two methods share: items of a literal byte or a match that
// names an absolute place in a ring, whose writing starts a little before its
// end. Each decoder reads its own items; this walk puts them out.
#pragma once

#include <cstdint>

#include "arvox/codec/codec_status.h"
#include "arvox/codec/decoder_streams.h"

namespace arvox {

struct LarcItem {
  bool literal = true;
  unsigned value = 0;   // the byte, or the match's place in the ring
  unsigned length = 1;  // of a match
};

// Puts out the items that `next` reads until `originalSize` bytes are out; a
// match is cut to what is still owed.
template <typename ReadItem>
CodecStatus DecodeLarcItems(DecoderStreams& d, unsigned ring, unsigned start,
                            std::uint64_t originalSize, ReadItem next) {
  unsigned at = start;  // where the next byte goes in LArc's ring
  for (std::uint64_t left = originalSize; left > 0;) {
    const LarcItem item = next();
    unsigned length = 1;
    if (item.literal) {
      Emit(d.out, static_cast<std::uint8_t>(item.value));
    } else {
      length = item.length > left ? static_cast<unsigned>(left) : item.length;
      const unsigned distance = (at - item.value) % ring;
      CopyMatch(d.out, distance == 0 ? ring : distance, length);
    }
    if (CodecStatus status = ItemStatus(d); status != CodecStatus::ok) return status;
    at = (at + length) % ring;
    left -= length;
  }
  return FlushWindow(d.out) ? CodecStatus::ok : CodecStatus::writeError;
}

}  // namespace arvox
