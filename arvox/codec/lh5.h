// The -lh5- method: LZ77 over an 8 KiB window with matches of 3 to 256 bytes,
// coded in blocks of static Huffman tables.
#pragma once

#include <cstdint>

#include "arvox/byte_stream.h"
#include "arvox/codec/codec_status.h"

namespace arvox {

// How the encoder splits its codes into blocks, each with tables of its own.
// normal: only where that saves more than a block's tables cost the decoder
// in time, so that members unpack at full speed. best: wherever it saves
// bits, down to a few rows of a bitmap: the smallest members, which take
// longer to unpack.
enum class Lh5Effort { normal, best };

// Packs exactly `originalSize` bytes of `in` into `out`. Stops with notSmaller
// as soon as the packed size would reach `limit`; `packedSize` is set on ok.
CodecStatus Lh5Encode(ByteSource& in, std::uint32_t originalSize, ByteSink& out,
                      std::uint32_t limit, std::uint32_t& packedSize,
                      Lh5Effort effort = Lh5Effort::normal);

}  // namespace arvox
