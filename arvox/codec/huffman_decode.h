// Reading one symbol of a canonical Huffman code: the look-up on the first
// bits, the canonical ranges past it. Inline, since it is the inner loop.
#pragma once

#include "arvox/codec/bit_reader.h"
#include "arvox/codec/huffman.h"

namespace arvox {

inline unsigned DecodeSymbol(BitReader& bits, const HuffmanTable& table) {
  std::uint32_t peek = bits.Peek(16);
  std::uint16_t entry = table.lookup[peek >> (16 - table.lookupBits)];
  if (entry != HuffmanTable::kLongCode) {
    bits.Skip(entry >> 10);
    return entry & 0x3FF;
  }
  for (unsigned len = table.lookupBits + 1; len <= 16; ++len) {
    std::uint32_t code = peek >> (16 - len);
    std::uint32_t index = code - table.firstCode[len];
    if (code >= table.firstCode[len] && index < table.lengthCount[len]) {
      bits.Skip(len);
      return table.sorted[table.firstIndex[len] + index];
    }
  }
  return 0;  // unreachable for a complete code, which BuildDecodeTable ensures
}

}  // namespace arvox
