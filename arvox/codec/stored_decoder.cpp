// -lh0-, -lz4- and -pm0-: the member's bytes as they are.
#include <vector>

#include "arvox/codec/decoders.h"

namespace arvox {

CodecStatus StoredDecode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                         std::uint64_t originalSize) {
  if (packedSize != originalSize) return CodecStatus::corrupt;
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  for (std::uint64_t left = originalSize; left > 0;) {
    const std::size_t chunk =
        left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
    if (in.Read(buffer.data(), chunk) != chunk) return CodecStatus::readError;
    if (!out.Write(buffer.data(), chunk)) return CodecStatus::writeError;
    left -= chunk;
  }
  return CodecStatus::ok;
}

}  // namespace arvox
