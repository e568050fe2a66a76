// The -lh5- decoder over any stream: two bytes give the original size (in
// units of 16 bytes, so that matches get room), the rest is the packed data.
// The output is never longer than stated, and exactly as long on success.
#include <cstdlib>

#include "arvox/codec/decoders.h"
#include "arvox/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::uint32_t originalSize = (std::uint32_t{data[0]} << 8 | data[1]) * 16;
  arvox::MemorySource in(data + 2, size - 2);
  arvox::MemorySink out;
  arvox::CodecStatus status =
      arvox::Lh5Decode(in, static_cast<std::uint32_t>(size - 2), out, originalSize);
  if (out.bytes.size() > originalSize) std::abort();
  if (status == arvox::CodecStatus::ok && out.bytes.size() != originalSize) std::abort();
  if (in.at > size - 2) std::abort();
  return 0;
}
