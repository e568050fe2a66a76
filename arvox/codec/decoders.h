// The methods this library unpacks: one decoder each behind one signature, and
// the table from a header's method text to its decoder.
#pragma once

#include <cstdint>

#include "arvox/byte_stream.h"
#include "arvox/codec/codec_status.h"

namespace arvox {

// Unpacks `packedSize` bytes of `in` into exactly `originalSize` bytes of
// `out`. Reads no more than `packedSize` bytes, writes no more than
// `originalSize`, and keeps no more than a window's worth in memory, whatever
// the sizes say.
using DecodeFunction = CodecStatus(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                                   std::uint64_t originalSize);

struct MethodDecoder {
  const char* method;  // the five characters of the header, e.g. "-lh5-"
  DecodeFunction* decode;
};

// The decoder of the five-character `method`, or null for one this library
// does not read.
const MethodDecoder* FindDecoder(const char* method);

// -lh0-, -lz4-, -pm0-: stored; the packed and the original size agree.
DecodeFunction StoredDecode;
// -lh1- (LHarc 1.x): LZ77 over 4 KiB, adaptive Huffman codes.
DecodeFunction Lh1Decode;
// -lh5- to -lh7- (and -lh4-, read as -lh5-): LZ77 in blocks of static
// Huffman codes, over windows of 8, 32 and 64 KiB.
DecodeFunction Lh5Decode, Lh6Decode, Lh7Decode;
// -lzs- (LArc): LZSS over 2 KiB, a flag bit before each literal or match.
DecodeFunction LzsDecode;
// -lz5- (LArc): LZSS over 4 KiB, flag bytes, a window filled in advance.
DecodeFunction Lz5Decode;

}  // namespace arvox
