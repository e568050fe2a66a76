// Whatever the encoder packs, the decoder gives back byte for byte: the input
// itself, and the input tiled to a size that fills several held blocks, each
// tile with one byte changed so that matches end at the tile's length.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arvox/codec/lh5.h"
#include "arvox/memory_stream.h"

namespace {

void RoundTrip(const std::uint8_t* data, std::size_t size) {
  arvox::MemorySource in(data, size);
  arvox::MemorySink packed;
  std::uint32_t packedSize = 0;
  auto original = static_cast<std::uint32_t>(size);
  if (arvox::Lh5Encode(in, original, packed, UINT32_MAX, packedSize) != arvox::CodecStatus::ok ||
      packedSize != packed.bytes.size())
    std::abort();
  arvox::MemorySource again(packed.bytes.data(), packed.bytes.size());
  arvox::MemorySink out;
  if (arvox::Lh5Decode(again, packedSize, out, original) != arvox::CodecStatus::ok ||
      out.bytes.size() != size || (size > 0 && std::memcmp(out.bytes.data(), data, size) != 0))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RoundTrip(data, size);
  if (size < 2 || size > 9000) return 0;
  std::vector<std::uint8_t> tiled;
  for (std::size_t tile = 0; tiled.size() < 150000; ++tile) {
    tiled.insert(tiled.end(), data, data + size);
    tiled[tiled.size() - 1 - tile % size] ^= static_cast<std::uint8_t>(tile);
  }
  RoundTrip(tiled.data(), tiled.size());
  return 0;
}
