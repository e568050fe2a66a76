// -lh5- decoding: each block gives its code count and three tables, then the
// codes; output goes through a 64 KiB ring that holds the match window.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "arvox/codec/bit_reader.h"
#include "arvox/codec/huffman.h"
#include "arvox/codec/lh5.h"
#include "arvox/codec/lh5_format.h"

namespace arvox {

namespace {

using namespace lh5;

// The output ring: the match window and more, so that the sink takes the
// output in large writes.
constexpr unsigned kRingSize = 1u << 16;

struct Decoder {
  Decoder(ByteSource& in, std::uint32_t packedSize, ByteSink& sink)
      : bits(in, packedSize), out(sink) {}

  BitReader bits;
  ByteSink& out;
  HuffmanTable lengthTable;
  HuffmanTable charTable;
  HuffmanTable positionTable;
  std::uint8_t window[kRingSize];
  unsigned windowPos = 0;
  bool writeFailed = false;
};

inline unsigned DecodeSymbol(BitReader& bits, const HuffmanTable& table) {
  std::uint32_t peek = bits.Peek(16);
  std::uint16_t entry = table.lookup[peek >> (16 - HuffmanTable::kLookupBits)];
  if (entry != HuffmanTable::kLongCode) {
    bits.Skip(entry >> 10);
    return entry & 0x3FF;
  }
  for (unsigned len = HuffmanTable::kLookupBits + 1; len <= 16; ++len) {
    std::uint32_t code = peek >> (16 - len);
    std::uint32_t index = code - table.firstCode[len];
    if (code >= table.firstCode[len] && index < table.lengthCount[len]) {
      bits.Skip(len);
      return table.sorted[table.firstIndex[len] + index];
    }
  }
  return 0;  // unreachable for a complete code, which BuildDecodeTable ensures
}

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
  return BuildDecodeTable(lengths, symbols, table);
}

bool ReadCharLengths(Decoder& d) {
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
  return BuildDecodeTable(lengths, kCharCodes, d.charTable);
}

// Hands the full ring to the sink and starts it over.
void Wrap(Decoder& d) {
  if (d.windowPos < kRingSize) return;
  if (!d.writeFailed && !d.out.Write(d.window, kRingSize)) d.writeFailed = true;
  d.windowPos = 0;
}

void Emit(Decoder& d, std::uint8_t byte) {
  d.window[d.windowPos++] = byte;
  Wrap(d);
}

// Copies in runs that wrap neither the source nor the target. A run that
// overlaps its own source repeats it: each step copies all that is known,
// doubling the length.
void CopyMatch(Decoder& d, unsigned distance, unsigned length) {
  unsigned from = (d.windowPos - distance) & (kRingSize - 1);
  while (length > 0) {
    unsigned run = std::min({length, kRingSize - d.windowPos, kRingSize - from});
    std::uint8_t* to = d.window + d.windowPos;
    const std::uint8_t* source = d.window + from;
    if (to > source && to - source < static_cast<std::ptrdiff_t>(run)) {
      auto period = static_cast<unsigned>(to - source);
      for (unsigned done = 0; done < run;) {
        unsigned step = std::min(done + period, run - done);
        std::memcpy(to + done, source, step);
        done += step;
      }
    } else {
      std::memmove(to, source, run);
    }
    length -= run;
    from = (from + run) & (kRingSize - 1);
    d.windowPos += run;
    Wrap(d);
  }
}

CodecStatus BitStatus(const BitReader& bits) {
  switch (bits.state()) {
    case BitReader::State::ok: return CodecStatus::ok;
    case BitReader::State::pastData: return CodecStatus::corrupt;
    case BitReader::State::pastSource: return CodecStatus::readError;
  }
  return CodecStatus::corrupt;
}

CodecStatus Run(Decoder& d, std::uint32_t originalSize) {
  std::uint32_t left = originalSize;
  while (left > 0) {
    unsigned codes = d.bits.Get(kBlockCountBits);
    if (!ReadBitLengths(d.bits, kLengthCodes, kLengthCountBits, kLengthZerosAfter, d.lengthTable) ||
        !ReadCharLengths(d) ||
        !ReadBitLengths(d.bits, kPositionCodes, kPositionCountBits, 0, d.positionTable)) {
      CodecStatus status = BitStatus(d.bits);
      return status == CodecStatus::ok ? CodecStatus::corrupt : status;
    }
    if (CodecStatus status = BitStatus(d.bits); status != CodecStatus::ok) return status;
    for (; codes > 0 && left > 0; --codes) {
      unsigned code = DecodeSymbol(d.bits, d.charTable);
      if (code < 256) {
        Emit(d, static_cast<std::uint8_t>(code));
        --left;
        continue;
      }
      unsigned length = code - 256 + kMinMatch;
      unsigned position = DecodeSymbol(d.bits, d.positionTable);
      unsigned distance = position == 0 ? 1 : (1u << (position - 1)) + d.bits.Get(position - 1) + 1;
      if (length > left) length = left;
      left -= length;
      CopyMatch(d, distance, length);
    }
    if (CodecStatus status = BitStatus(d.bits); status != CodecStatus::ok) return status;
    if (d.writeFailed) return CodecStatus::writeError;
  }
  if (d.windowPos > 0 && !d.out.Write(d.window, d.windowPos)) return CodecStatus::writeError;
  return CodecStatus::ok;
}

}  // namespace

CodecStatus Lh5Decode(ByteSource& in, std::uint32_t packedSize, ByteSink& out,
                      std::uint32_t originalSize) {
  auto decoder = std::make_unique<Decoder>(in, packedSize, out);
  // Matches that reach before the start read spaces, as LZH decoders agree.
  std::memset(decoder->window, ' ', kRingSize);
  return Run(*decoder, originalSize);
}

}  // namespace arvox
