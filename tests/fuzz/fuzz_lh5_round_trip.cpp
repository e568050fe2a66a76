// Whatever the encoder packs, at either effort, the decoder gives back byte
// for byte: the input itself, and the input tiled to a size that fills more
// than one hold of codes, every other tile changed in all its bytes (coded as
// literals) and the rest with one byte changed (matches that end early).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arvox/codec/decoders.h"
#include "arvox/codec/lh5.h"
#include "arvox/memory_stream.h"

namespace {

void RoundTrip(const std::uint8_t* data, std::size_t size, arvox::Lh5Effort effort) {
  arvox::MemorySource in(data, size);
  arvox::MemorySink packed;
  std::uint32_t packedSize = 0;
  auto original = static_cast<std::uint32_t>(size);
  if (arvox::Lh5Encode(in, original, packed, UINT32_MAX, packedSize, effort) != arvox::CodecStatus::ok ||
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
  // The first byte picks the effort.
  const auto effort = size > 0 && data[0] & 1 ? arvox::Lh5Effort::best : arvox::Lh5Effort::normal;
  RoundTrip(data, size, effort);
  if (size < 2 || size > 4000) return 0;
  std::vector<std::uint8_t> tiled;
  for (std::size_t tile = 0; tiled.size() < 70000; ++tile) {
    tiled.insert(tiled.end(), data, data + size);
    if (tile % 2 == 1)
      for (std::size_t i = tiled.size() - size; i < tiled.size(); ++i) tiled[i] ^= static_cast<std::uint8_t>(tile);
    else
      tiled[tiled.size() - 1 - tile % size] ^= 0x5A;
  }
  RoundTrip(tiled.data(), tiled.size(), effort);
  return 0;
}
