// -lz5- (LArc): a flag byte for each eight items, lowest bit first, set for a
// literal byte; a match is two bytes, a 12-bit place in a 4 KiB ring and a
// 4-bit length. Places are absolute in that ring, whose writing starts 18
// bytes before its end, over contents that LArc sets beforehand.
#include <memory>

#include "arvox/codec/decoders.h"
#include "arvox/codec/larc_ring.h"

namespace arvox {
namespace {

constexpr unsigned kRing = 4096;
constexpr unsigned kStart = kRing - 18;
constexpr unsigned kMinMatch = 3;

// LArc's ring before the first byte: 13 of each byte value, the values up,
// the values down, 128 zeros, spaces, and zeros where writing starts.
void FillRing(std::uint8_t* ring) {
  unsigned at = 0;
  for (unsigned value = 0; value < 256; ++value)
    for (int i = 0; i < 13; ++i) ring[at++] = static_cast<std::uint8_t>(value);
  for (unsigned value = 0; value < 256; ++value) ring[at++] = static_cast<std::uint8_t>(value);
  for (unsigned value = 256; value-- > 0;) ring[at++] = static_cast<std::uint8_t>(value);
  for (int i = 0; i < 128; ++i) ring[at++] = 0;
  while (at < kStart) ring[at++] = ' ';
  while (at < kRing) ring[at++] = 0;
}

// Puts LArc's ring where the output window holds the bytes before the start:
// the byte `d` back from the first one is the ring's at kStart - d.
void Prefill(OutputWindow& out) {
  std::uint8_t ring[kRing];
  FillRing(ring);
  for (unsigned d = 1; d <= kRing; ++d)
    out.ring[OutputWindow::kRingSize - d] = ring[(kStart - d) % kRing];
}

}  // namespace

CodecStatus Lz5Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  auto d = std::make_unique<DecoderStreams>(in, packedSize, out);
  Prefill(d->out);
  unsigned flags = 0;  // the flag byte's bits not yet used, above a marker bit
  return DecodeLarcItems(*d, kRing, kStart, originalSize, [&] {
    if (flags <= 1) flags = d->bits.Get(8) | 0x100;
    LarcItem item;
    item.literal = (flags & 1) != 0;
    flags >>= 1;
    if (item.literal) {
      item.value = d->bits.Get(8);
    } else {
      const unsigned low = d->bits.Get(8);
      const unsigned high = d->bits.Get(8);
      item.value = (high & 0xF0) << 4 | low;
      item.length = (high & 0x0F) + kMinMatch;
    }
    return item;
  });
}

}  // namespace arvox
