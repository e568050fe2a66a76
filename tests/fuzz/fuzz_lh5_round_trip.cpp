// Whatever the encoder packs, the decoder gives back byte for byte.
#include <cstdlib>
#include <cstring>

#include "arvox/codec/decoders.h"
#include "arvox/codec/lh5.h"
#include "arvox/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  return 0;
}
