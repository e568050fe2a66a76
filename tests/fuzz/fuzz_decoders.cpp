// Every decoder of the method table over any stream: the first byte picks the
// method, the next two give the original size (in units of 16 bytes, so that
// matches get room), the rest is the packed data, of which the decoder is told
// all but the last byte, which it must not read. The output is never longer
// than stated, and exactly as long on success.
#include <cstdlib>

#include "arvox/codec/decoders.h"
#include "arvox/memory_stream.h"

namespace {

const char* const kMethods[] = {"-lh0-", "-lh1-", "-lh4-", "-lh5-", "-lh6-",
                                "-lh7-", "-lzs-", "-lz4-", "-lz5-", "-pm0-"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const arvox::MethodDecoder* decoder =
      arvox::FindDecoder(kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])]);
  if (decoder == nullptr) std::abort();
  const std::uint64_t originalSize = (std::uint64_t{data[1]} << 8 | data[2]) * 16;
  const std::size_t packedSize = size - 4;
  arvox::MemorySource in(data + 3, size - 3);
  arvox::MemorySink out;
  const arvox::CodecStatus status = decoder->decode(in, packedSize, out, originalSize);
  if (out.bytes.size() > originalSize) std::abort();
  if (status == arvox::CodecStatus::ok && out.bytes.size() != originalSize) std::abort();
  if (in.at > packedSize) std::abort();
  return 0;
}
