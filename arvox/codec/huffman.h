// Canonical Huffman codes as LZH stores them: a code is given by its lengths
// alone, shorter codes first, symbols in ascending order within one length,
// read most significant bit first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arvox {

constexpr std::size_t kMaxHuffmanSymbols = 512;

// Code lengths of at most `maxLength` bits that give the smallest coded size
// of `counts` (package-merge). Unused symbols get 0; a lone used symbol gets 1.
void BuildCodeLengths(const std::uint32_t* counts, std::size_t symbolCount,
                      unsigned maxLength, std::uint8_t* lengths);

// The canonical codes of `lengths` (each at most 16 bits).
void BuildCodes(const std::uint8_t* lengths, std::size_t symbolCount,
                std::uint16_t* codes);

// A decoding table: a direct look-up on the first bits, and the canonical
// ranges for the rarer longer codes.
struct HuffmanTable {
  static constexpr unsigned kLookupBits = 12;
  static constexpr std::uint16_t kLongCode = 0xFFFF;
  // The look-up's width: the longest code's length, up to kLookupBits or the
  // width asked for, so that a small member's or a short block's tables are
  // built in a few entries; 0 for a lone symbol.
  unsigned lookupBits = 0;
  // symbol | length << 10; kLongCode where the code is longer than the look-up.
  std::uint16_t lookup[1u << kLookupBits];
  std::uint16_t firstCode[17];
  std::uint16_t firstIndex[17];
  std::uint16_t lengthCount[17];
  std::uint16_t sorted[kMaxHuffmanSymbols];
};

// Builds `table` from `lengths`, its look-up at most `widest` bits (up to
// kLookupBits) wide; false when the lengths do not form a complete code (over
// 16 bits, over- or under-subscribed, no symbol at all).
bool BuildDecodeTable(const std::uint8_t* lengths, std::size_t symbolCount,
                      HuffmanTable& table, unsigned widest = HuffmanTable::kLookupBits);

// A table that gives `symbol` for every input and reads no bits.
void BuildSingleSymbolTable(std::uint16_t symbol, HuffmanTable& table);

}  // namespace arvox
