// -lzs- (early LArc): a flag bit, then a literal byte, or an 11-bit place in
// a 2 KiB ring and a 4-bit length. Places are absolute in that ring, whose
// writing starts 17 bytes before its end, over spaces.
#include <memory>

#include "arvox/codec/decoders.h"
#include "arvox/codec/larc_ring.h"

namespace arvox {
namespace {

constexpr unsigned kRing = 2048;
constexpr unsigned kStart = kRing - 17;
constexpr unsigned kMinMatch = 2;

}  // namespace

CodecStatus LzsDecode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  auto d = std::make_unique<DecoderStreams>(in, packedSize, out);
  return DecodeLarcItems(*d, kRing, kStart, originalSize, [&] {
    LarcItem item;
    item.literal = d->bits.Get(1) != 0;
    if (item.literal) {
      item.value = d->bits.Get(8);
    } else {
      item.value = d->bits.Get(11);
      item.length = d->bits.Get(4) + kMinMatch;
    }
    return item;
  });
}

}  // namespace arvox
