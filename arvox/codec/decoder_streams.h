// What every LZ77 decoder works between: the packed bits in, the output
// window out.
#pragma once

#include <cstdint>

#include "arvox/byte_stream.h"
#include "arvox/codec/bit_reader.h"
#include "arvox/codec/output_window.h"

namespace arvox {

struct DecoderStreams {
  DecoderStreams(ByteSource& in, std::uint64_t packedSize, ByteSink& sink)
      : bits(in, packedSize), out(sink) {}
  BitReader bits;
  OutputWindow out;
};

// After each item: the bits read lay within the data, the sink took all.
inline CodecStatus ItemStatus(const DecoderStreams& s) {
  if (CodecStatus status = BitStatus(s.bits); status != CodecStatus::ok) return status;
  return s.out.writeFailed ? CodecStatus::writeError : CodecStatus::ok;
}

}  // namespace arvox
