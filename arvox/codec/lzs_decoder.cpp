// -lzs- (early LArc): a flag bit, then a literal byte, or an 11-bit place in
// a 2 KiB ring and a 4-bit length. Places are absolute in that ring, whose
// writing starts 17 bytes before its end, over spaces.
#include <memory>

#include "arvox/codec/decoder_streams.h"
#include "arvox/codec/decoders.h"

namespace arvox {
namespace {

constexpr unsigned kRing = 2048;
constexpr unsigned kStart = kRing - 17;
constexpr unsigned kMinMatch = 2;

}  // namespace

CodecStatus LzsDecode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  auto d = std::make_unique<DecoderStreams>(in, packedSize, out);
  unsigned at = kStart;  // where the next byte goes in LArc's ring
  for (std::uint64_t left = originalSize; left > 0;) {
    unsigned length = 1;
    if (d->bits.Get(1)) {
      Emit(d->out, static_cast<std::uint8_t>(d->bits.Get(8)));
    } else {
      const unsigned place = d->bits.Get(11);
      length = d->bits.Get(4) + kMinMatch;
      if (length > left) length = static_cast<unsigned>(left);
      const unsigned distance = (at - place) % kRing;
      CopyMatch(d->out, distance == 0 ? kRing : distance, length);
    }
    if (CodecStatus status = ItemStatus(*d); status != CodecStatus::ok) return status;
    at = (at + length) % kRing;
    left -= length;
  }
  return FlushWindow(d->out) ? CodecStatus::ok : CodecStatus::writeError;
}

}  // namespace arvox
