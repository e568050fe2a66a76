// -lh4- to -lh7- decoding: each block gives its code count and three tables,
// then the codes. The methods differ only in how far back a match reaches,
// and so in the number of position codes and the bits that count them.
#include <algorithm>
#include <bit>
#include <memory>

#include "arvox/codec/decoder_streams.h"
#include "arvox/codec/decoders.h"
#include "arvox/codec/huffman.h"
#include "arvox/codec/huffman_decode.h"
#include "arvox/codec/lh5_format.h"

namespace arvox {

namespace {

using namespace lh5;

struct Window {
  unsigned positionCodes;  // position code j > 0 reaches 2^j bytes back
  unsigned positionCountBits;
};

constexpr Window kLh5{14, 4};
constexpr Window kLh6{16, 5};
constexpr Window kLh7{17, 5};

struct Decoder : DecoderStreams {
  Decoder(ByteSource& in, std::uint64_t packedSize, ByteSink& sink, Window window)
      : DecoderStreams(in, packedSize, sink), window(window) {}

  Window window;
  HuffmanTable lengthTable;
  HuffmanTable charTable;
  HuffmanTable positionTable;
};

// The lengths of the length table or of the position table: 3 bits each,
// 7 and above continued in unary; `zerosAfter` marks the two-bit zero run.
bool ReadBitLengths(BitReader& bits, unsigned symbols, unsigned countBits,
                    unsigned zerosAfter, HuffmanTable& table) {
  unsigned n = bits.Get(countBits);
  if (n == 0) {
    unsigned symbol = bits.Get(countBits);
    if (symbol >= symbols) return false;
    BuildSingleSymbolTable(static_cast<std::uint16_t>(symbol), table);
    return true;
  }
  if (n > symbols) return false;
  std::uint8_t lengths[kLengthCodes] = {};
  unsigned i = 0;
  while (i < n) {
    unsigned length = bits.Get(3);
    if (length == 7) {
      while (bits.Get(1)) {
        if (++length > kMaxCodeLength) return false;
      }
    }
    lengths[i++] = static_cast<std::uint8_t>(length);
    if (i == zerosAfter) i += bits.Get(2);
  }
  return BuildDecodeTable(lengths, n, table);
}

// The char look-up's width for a block of `codes` codes: about twice as
// many entries as codes, so that the short blocks of finely split data cost
// little to set up; the rare longer codes take the canonical ranges.
unsigned CharLookupBits(unsigned codes) {
  return std::clamp(static_cast<unsigned>(std::bit_width(codes)) + 1, 8u, HuffmanTable::kLookupBits);
}

bool ReadCharLengths(Decoder& d, unsigned codes) {
  unsigned n = d.bits.Get(kCharCountBits);
  if (n == 0) {
    unsigned symbol = d.bits.Get(kCharCountBits);
    if (symbol >= kCharCodes) return false;
    BuildSingleSymbolTable(static_cast<std::uint16_t>(symbol), d.charTable);
    return true;
  }
  if (n > kCharCodes) return false;
  std::uint8_t lengths[kCharCodes] = {};
  unsigned i = 0;
  while (i < n) {
    unsigned code = DecodeSymbol(d.bits, d.lengthTable);
    if (code > 2) {
      lengths[i++] = static_cast<std::uint8_t>(code - 2);
      continue;
    }
    unsigned zeros = code == 0 ? 1 : code == 1 ? d.bits.Get(4) + 3 : d.bits.Get(kCharCountBits) + 20;
    if (zeros > n - i) return false;
    i += zeros;
  }
  // The symbols past the n stated have no code.
  return BuildDecodeTable(lengths, n, d.charTable, CharLookupBits(codes));
}

CodecStatus Run(Decoder& d, std::uint64_t originalSize) {
  std::uint64_t left = originalSize;
  while (left > 0) {
    unsigned codes = d.bits.Get(kBlockCountBits);
    if (!ReadBitLengths(d.bits, kLengthCodes, kLengthCountBits, kLengthZerosAfter, d.lengthTable) ||
        !ReadCharLengths(d, codes) ||
        !ReadBitLengths(d.bits, d.window.positionCodes, d.window.positionCountBits, 0,
                        d.positionTable)) {
      CodecStatus status = BitStatus(d.bits);
      return status == CodecStatus::ok ? CodecStatus::corrupt : status;
    }
    if (CodecStatus status = BitStatus(d.bits); status != CodecStatus::ok) return status;
    for (; codes > 0 && left > 0; --codes) {
      unsigned code = DecodeSymbol(d.bits, d.charTable);
      if (code < 256) {
        Emit(d.out, static_cast<std::uint8_t>(code));
        --left;
        continue;
      }
      unsigned length = code - 256 + kMinMatch;
      unsigned position = DecodeSymbol(d.bits, d.positionTable);
      unsigned distance =
          position == 0 ? 1 : (1u << (position - 1)) + d.bits.Get(ExtraBits(position)) + 1;
      if (length > left) length = static_cast<unsigned>(left);
      left -= length;
      CopyMatch(d.out, distance, length);
    }
    if (CodecStatus status = ItemStatus(d); status != CodecStatus::ok) return status;
  }
  return FlushWindow(d.out) ? CodecStatus::ok : CodecStatus::writeError;
}

CodecStatus Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                   std::uint64_t originalSize, Window window) {
  auto decoder = std::make_unique<Decoder>(in, packedSize, out, window);
  return Run(*decoder, originalSize);
}

}  // namespace

CodecStatus Lh5Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  return Decode(in, packedSize, out, originalSize, kLh5);
}

CodecStatus Lh6Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  return Decode(in, packedSize, out, originalSize, kLh6);
}

CodecStatus Lh7Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  return Decode(in, packedSize, out, originalSize, kLh7);
}

}  // namespace arvox
