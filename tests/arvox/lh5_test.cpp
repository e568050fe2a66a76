#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arvox/crc16.h"
#include "arvox/codec/huffman.h"
#include "arvox/codec/decoders.h"
#include "arvox/codec/lh5.h"
#include "arvox/codec/lh5_block_writer.h"
#include "arvox/lzh_header.h"
#include "arvox/memory_stream.h"
#include "tests/arvox/bit_fields.h"
#include "tests/support/temp_folder.h"

namespace arvox {
namespace {

using arvox_test::Bits;
using Bytes = std::vector<std::uint8_t>;

// The library's memory streams with what these tests add: a source served
// in pieces of at most `piece` bytes that fails once `failAt` bytes are out,
// and a sink that refuses what would take it past `refuseAfter` bytes.
struct PieceSource final : ByteSource {
  explicit PieceSource(const Bytes& data, std::size_t piece = 1 << 20,
                       std::size_t failAt = SIZE_MAX)
      : memory(data.data(), data.size()), piece(piece), failAt(failAt) {}
  std::size_t Read(std::uint8_t* out, std::size_t size) override {
    std::size_t n = std::min({size, piece, memory.size - memory.at});
    if (memory.at + n > failAt) {
      n = failAt > memory.at ? failAt - memory.at : 0;
      failed = true;
    }
    return memory.Read(out, n);
  }
  bool Failed() const override { return failed; }
  MemorySource memory;
  std::size_t piece, failAt;
  bool failed = false;
};

struct LimitedSink final : ByteSink {
  bool Write(const std::uint8_t* data, std::size_t size) override {
    return memory.bytes.size() + size <= refuseAfter && memory.Write(data, size);
  }
  MemorySink memory;
  std::size_t refuseAfter = SIZE_MAX;
};

constexpr Lh5Effort kEfforts[] = {Lh5Effort::normal, Lh5Effort::best};

Bytes Encode(const Bytes& data, Lh5Effort effort = Lh5Effort::normal) {
  PieceSource in(data, 1000);
  MemorySink out;
  std::uint32_t packed = 0;
  EXPECT_EQ(Lh5Encode(in, static_cast<std::uint32_t>(data.size()), out, UINT32_MAX, packed, effort),
            CodecStatus::ok);
  EXPECT_EQ(packed, out.bytes.size());
  return out.bytes;
}

CodecStatus Decode(const Bytes& packed, std::size_t size, Bytes& result) {
  PieceSource in(packed, 777);
  MemorySink out;
  CodecStatus status = Lh5Decode(in, static_cast<std::uint32_t>(packed.size()), out,
                                 static_cast<std::uint32_t>(size));
  result = out.bytes;
  return status;
}

Bytes Random(std::size_t size, unsigned seed, unsigned alphabet = 256) {
  std::mt19937 rng(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng() % alphabet);
  return data;
}

Bytes Text(std::size_t size) {
  static const char* words[] = {"archive ", "member ", "window ", "the ", "of ", "picture ",
                                "baggage\r\n", "selection ", "bitmap ", "a "};
  std::mt19937 rng(7);
  Bytes data;
  while (data.size() < size) {
    const char* w = words[rng() % 10];
    data.insert(data.end(), w, w + std::char_traits<char>::length(w));
  }
  data.resize(size);
  return data;
}

// `length` bytes repeated from `distance` back, among random bytes.
Bytes FarMatch(unsigned distance, unsigned length) {
  Bytes data = Random(distance + length + 100, 3);
  std::copy_n(data.begin() + 50, length, data.begin() + 50 + distance);
  return data;
}

Bytes Gradient(std::size_t size) {
  Bytes data(size);
  std::mt19937 rng(11);
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>((i % 640) / 3 + (i / 1920) % 7 + rng() % 3);
  return data;
}

// Rows of 3-byte pixels: one background colour with boxes of other colours,
// as a drawing saved as a bitmap has them.
Bytes FlatBoxes(unsigned width, unsigned height) {
  Bytes data(std::size_t{width} * height * 3, 240);
  std::mt19937 rng(13);
  for (int box = 0; box < 20; ++box) {
    unsigned x0 = rng() % width, y0 = rng() % height, w = 20 + rng() % 200, h = 20 + rng() % 150;
    std::uint8_t colour[3] = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                              static_cast<std::uint8_t>(rng())};
    for (unsigned y = y0; y < std::min(height, y0 + h); ++y)
      for (unsigned x = x0; x < std::min(width, x0 + w); ++x)
        std::copy_n(colour, 3, data.begin() + (std::size_t{y} * width + x) * 3);
  }
  return data;
}

// Byte counts in a Fibonacci series, in a shuffled order: over 16 symbols,
// the unlimited Huffman code would need more than 16 bits.
Bytes Skewed(int symbols = 26) {
  Bytes data;
  std::uint32_t a = 1, b = 1;
  for (int symbol = 0; symbol < symbols; ++symbol) {
    data.insert(data.end(), a, static_cast<std::uint8_t>(symbol * 7));
    std::uint32_t next = a + b;
    a = b;
    b = next;
  }
  std::shuffle(data.begin(), data.end(), std::mt19937(5));
  return data;
}

// Random bytes, then `period` of them repeated until `size`: matches of 256
// bytes from exactly `period` back, the last one ending the input.
Bytes Periodic(unsigned period, std::size_t size) {
  Bytes data = Random(period, 12);
  while (data.size() < size) data.push_back(data[data.size() - period]);
  return data;
}

// Text, then random bytes, then the text again from just before them: the
// encoder changes how it chains positions between stretches of text and
// of other bytes, with matches reaching back across each change.
Bytes TextAndNoise() {
  const Bytes text = Text(30000);
  Bytes data(text.begin(), text.begin() + 9000);
  const Bytes noise = Random(10000, 8);
  data.insert(data.end(), noise.begin(), noise.begin() + 3000);
  data.insert(data.end(), text.begin() + 6000, text.end());
  data.insert(data.end(), noise.begin(), noise.end());
  data.insert(data.end(), text.end() - 7000, text.end());
  return data;
}

// Stretches of a few random bytes, each from one of two small alphabets in
// turn: at best effort many short blocks, each parsed again on its own.
Bytes AlternatingAlphabets(std::size_t size, unsigned stretch) {
  std::mt19937 rng(17);
  Bytes data(size);
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>((i / stretch % 2 ? 200 : 10) + rng() % 2);
  return data;
}

// A run of one byte between random bytes: a block of one char code and one
// position code among blocks of many.
Bytes RunAmongRandom() {
  Bytes data = Random(3000, 18);
  data.insert(data.end(), 20000, 'x');
  const Bytes more = Random(3000, 19);
  data.insert(data.end(), more.begin(), more.end());
  return data;
}

struct RoundTrip {
  const char* name;
  Bytes data;
};

std::vector<RoundTrip> RoundTrips() {
  return {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", {0, 0xFF}},
      {"three bytes", {'a', 'b', 'c'}},
      {"three equal bytes", Bytes(3, 7)},
      {"run ending in a 256-byte match", Bytes(1 + 256 * 40, 'r')},
      {"256-byte match ending the input", Periodic(1000, 1256)},
      {"257 bytes left after a match", Periodic(1000, 2000 + 257)},
      {"repeats 8191 back", Periodic(8191, 3 * 8191 + 100)},
      {"run of one byte", Bytes(100000, 0xAA)},
      {"run of 257", Bytes(257, 'x')},
      {"random", Random(50000, 1)},
      {"small alphabet", Random(70000, 2, 4)},
      {"text", Text(120000)},
      {"text ending in a 3-byte match", {'a', 'b', 'c', 'x', 'a', 'b', 'c'}},
      {"text, other bytes, text", TextAndNoise()},
      {"3-byte match at 8191", FarMatch(8191, 3)},
      {"256-byte match at 8191", FarMatch(8191, 256)},
      {"256-byte match at 8192", FarMatch(8192, 256)},
      // Random bytes are coded almost all as literals, one code each.
      {"one shortest segment of literals", Random(lh5::kShortestSegment, 4)},
      {"one shortest segment and one literal", Random(lh5::kShortestSegment + 1, 5)},
      {"two segments of 256 and one literal", Random(2 * 256 + 1, 5)},
      {"the longest block", Random(lh5::kMaxBlockCodes, 6)},
      {"one past the longest block", Random(lh5::kMaxBlockCodes + 1, 6)},
      {"one short of the longest block", Random(lh5::kMaxBlockCodes - 1, 6)},
      {"past the source buffer", Text(65536 + 300)},
      {"gradient over 64 KiB", Gradient(300000)},
      {"skewed byte counts", Skewed()},
      {"flat boxes", FlatBoxes(640, 400)},
      {"alphabets changing every 48 bytes", AlternatingAlphabets(100000, 48)},
      {"a run among random bytes", RunAmongRandom()},
  };
}

TEST(Lh5, RoundTripsEveryKindOfInput) {
  for (Lh5Effort effort : kEfforts) {
    for (const auto& c : RoundTrips()) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(effort == Lh5Effort::best ? "best" : "normal");
      Bytes packed = Encode(c.data, effort);
      Bytes back;
      ASSERT_EQ(Decode(packed, c.data.size(), back), CodecStatus::ok);
      EXPECT_TRUE(back == c.data);
    }
  }
}

TEST(Lh5, BestEffortSplitsBitmapsSmaller) {
  Bytes bitmap = Gradient(600000);
  EXPECT_LT(Encode(bitmap, Lh5Effort::best).size(), Encode(bitmap).size());
}

// The stream that a block writer with `splitting` writes of the codes that
// `add(block, out)` hands it.
template <typename Add>
Bytes WriteCodes(lh5::Splitting splitting, Add add) {
  MemorySink sink;
  BitWriter out(sink, UINT32_MAX);
  auto block = std::make_unique<lh5::Block>();
  lh5::InitBlock(*block, splitting);
  add(*block, out);
  lh5::FlushBlocks(*block, out);
  out.Finish();
  EXPECT_EQ(out.state(), BitWriter::State::ok);
  return sink.bytes;
}

void ExpectUnpacks(const Bytes& packed, const Bytes& expected) {
  Bytes back;
  ASSERT_EQ(Decode(packed, expected.size(), back), CodecStatus::ok);
  EXPECT_TRUE(back == expected);
}

// Codes handed to the block writer straight, as the parse could choose them.
struct CodedCase {
  const char* name;
  Bytes literals;         // coded first, one literal each
  unsigned matchLength;   // then `matches` matches of this length
  unsigned matchDistance;
  unsigned matches;
};

TEST(Lh5, BlockWriterCodesWhatThePartsChoose) {
  const CodedCase cases[] = {
      {"one literal", {0x41}, 0, 0, 0},
      {"one byte value only: a block of one symbol", Bytes(5000, 0x33), 0, 0, 0},
      // Past two holds of one length and one distance: blocks with one
      // character symbol and one position symbol.
      {"one match code only", {0x55}, 256, 1, 2 * lh5::kMaxBlockCodes + 7},
      {"a match 8192 back, the farthest the position codes reach", Random(8192, 14), 256, 8192, 3},
      {"length-3 matches 4097 back through a hold", Random(8192, 15), 3, 4097, 40000},
      // 376 codes: the decoder's look-up is 10 bits wide, the longest code 11.
      {"a short block with codes longer than its look-up", Skewed(12), 0, 0, 0},
  };
  for (const lh5::Splitting splitting : {lh5::Splitting{lh5::kShortestSegment, 0}, lh5::Splitting{256, 2000}})
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(splitting.segmentCodes);
    Bytes expected = c.literals;
    for (unsigned m = 0; m < c.matches; ++m)
      for (unsigned i = 0; i < c.matchLength; ++i) expected.push_back(expected[expected.size() - c.matchDistance]);
    const lh5::Match match{static_cast<std::uint16_t>(c.matchLength), static_cast<std::uint16_t>(c.matchDistance)};
    ExpectUnpacks(WriteCodes(splitting,
                             [&](lh5::Block& block, BitWriter& out) {
                               for (std::uint8_t byte : c.literals) lh5::AddCode(block, {1, byte}, out);
                               for (unsigned m = 0; m < c.matches; ++m) lh5::AddCode(block, match, out);
                             }),
                  expected);
  }
}

// Segments cut short by the encoder, where it found blocks, fill the hold's
// runs before its codes: the runs are then joined and written early.
TEST(Lh5, BlockWriterTakesSegmentsCutShort) {
  const Bytes literals = Random(3000, 20);
  for (const lh5::Splitting splitting : {lh5::Splitting{lh5::kMaxBlockCodes, 0}, lh5::Splitting{lh5::kShortestSegment, 0}})
  for (unsigned every : {1u, 3u, 200u}) {
    SCOPED_TRACE(every);
    ExpectUnpacks(WriteCodes(splitting,
                             [&](lh5::Block& block, BitWriter& out) {
                               for (std::size_t i = 0; i < literals.size(); ++i) {
                                 if (i % every == 0) lh5::CutSegment(block, out);
                                 lh5::AddCode(block, {1, literals[i]}, out);
                               }
                             }),
                  literals);
  }
}

// BlockBits, which the split and the parse go by, counts what a block takes
// when written: here one block of literals and distance-1 matches, which
// carry no extra bits, written whole and padded to a byte.
TEST(Lh5, BlockBitsCountWhatIsWritten) {
  struct Case {
    const char* name;
    // Each used once more than the one before; a match length as a match of
    // distance 1, after a byte for it to repeat.
    std::vector<unsigned> symbols;
  };
  std::vector<unsigned> spread;
  for (unsigned s = 0; s < 510; s += 7) spread.push_back(s);
  const Case cases[] = {
      {"one literal", {65}},
      {"a literal and a match length", {0, 256}},
      {"two symbols", {0, 509}},
      // Zero runs of each kind the char table has: 1, 2, 3, 18, 19, 20 and more.
      {"zero runs", {0, 2, 5, 9, 28, 48, 69, 300, 301}},
      {"every seventh symbol", spread},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lh5::CodeCounts counts;
    Bytes expected;
    const Bytes packed = WriteCodes({lh5::kMaxBlockCodes, 0}, [&](lh5::Block& block, BitWriter& out) {
      for (std::size_t k = 0; k < c.symbols.size(); ++k)
        for (std::size_t n = 0; n <= k; ++n) {
          const unsigned s = c.symbols[k];
          const lh5::Match code{static_cast<std::uint16_t>(s < 256 ? 1 : s - 256 + lh5::kMinMatch),
                                static_cast<std::uint16_t>(s < 256 ? s : 1)};
          lh5::CountCode(counts, code);
          lh5::AddCode(block, code, out);
          for (unsigned i = 0; i < code.length; ++i)
            expected.push_back(s < 256 ? static_cast<std::uint8_t>(s) : expected.back());
        }
    });
    EXPECT_EQ(packed.size(), (lh5::kBlockCountBits + lh5::BlockBits(counts) + 7) / 8);
    ExpectUnpacks(packed, expected);
  }
}

TEST(Lh5, LimitsCodeLengthsTo16Bits) {
  std::uint32_t counts[30] = {};
  std::uint32_t a = 1, b = 1;
  for (auto& count : counts) {
    count = a;
    std::uint32_t next = a + b;
    a = b;
    b = next;
  }
  std::uint8_t lengths[30];
  BuildCodeLengths(counts, 30, 16, lengths);
  std::uint64_t space = 0;
  for (std::uint8_t length : lengths) {
    ASSERT_GE(length, 1);
    ASSERT_LE(length, 16);
    space += std::uint64_t{1} << (16 - length);
  }
  EXPECT_EQ(space, 1u << 16);
  HuffmanTable table;
  EXPECT_TRUE(BuildDecodeTable(lengths, 30, table));
}

TEST(Lh5, CompressesRedundantData) {
  EXPECT_LT(Encode(Bytes(100000, 0)).size(), 100u);
  EXPECT_LT(Encode(Text(120000)).size(), 120000u / 4);
  // The window reaches 8191 bytes back: a repeat that far saves its bytes.
  Bytes far = FarMatch(8191, 256);
  EXPECT_LT(Encode(far).size() + 200, Encode(Random(far.size(), 3)).size());
}

TEST(Lh5, StopsWhenThePackedDataReachesTheLimit) {
  Bytes data = Random(300000, 8);
  PieceSource in(data);
  MemorySink out;
  std::uint32_t packed = 0;
  EXPECT_EQ(Lh5Encode(in, 300000, out, 50000, packed), CodecStatus::notSmaller);
  EXPECT_LT(out.bytes.size(), 50000u);
  EXPECT_LT(in.memory.at, data.size()) << "stops before reading all the source";

  Bytes text = Text(50000);
  Bytes exact = Encode(text);
  for (std::uint32_t limit : {std::uint32_t(exact.size()), std::uint32_t(exact.size() + 1)}) {
    PieceSource again(text);
    MemorySink sink;
    CodecStatus status = Lh5Encode(again, 50000, sink, limit, packed);
    EXPECT_EQ(status, limit > exact.size() ? CodecStatus::ok : CodecStatus::notSmaller);
  }
}

TEST(Lh5, ReportsSourceAndSinkFailures) {
  Bytes data = Text(100000);
  std::uint32_t packed = 0;
  struct Case {
    std::size_t failAt;
    std::size_t sourceSize;
    std::size_t refuseAfter;
    CodecStatus expected;
  };
  const Case cases[] = {
      {40000, 100000, SIZE_MAX, CodecStatus::readError},  // the source fails
      {SIZE_MAX, 60000, SIZE_MAX, CodecStatus::readError},  // the source ends early
      {SIZE_MAX, 100000, 1000, CodecStatus::writeError},
  };
  for (const auto& c : cases) {
    Bytes source(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.sourceSize));
    PieceSource in(source, 4096, c.failAt);
    LimitedSink out;
    out.refuseAfter = c.refuseAfter;
    EXPECT_EQ(Lh5Encode(in, 100000, out, UINT32_MAX, packed), c.expected);
  }

  Bytes packedText = Encode(data);
  {
    Bytes shortSource(packedText.begin(), packedText.begin() + 2000);
    PieceSource in(shortSource);
    MemorySink out;
    EXPECT_EQ(Lh5Decode(in, static_cast<std::uint32_t>(packedText.size()), out, 100000),
              CodecStatus::readError);
  }
  {
    PieceSource in(packedText);
    LimitedSink out;
    out.refuseAfter = 5000;
    EXPECT_EQ(Lh5Decode(in, static_cast<std::uint32_t>(packedText.size()), out, 100000),
              CodecStatus::writeError);
  }
}

TEST(Lh5, DecodesOnlyTheStatedSizes) {
  Bytes data = Text(30000);
  Bytes packed = Encode(data);
  Bytes followed = packed;
  followed.insert(followed.end(), 100, 0x5A);  // the next member's bytes
  PieceSource in(followed);
  MemorySink out;
  ASSERT_EQ(Lh5Decode(in, static_cast<std::uint32_t>(packed.size()), out, 30000), CodecStatus::ok);
  EXPECT_EQ(in.memory.at, packed.size());
  EXPECT_TRUE(out.bytes == data);

  Bytes fewer;
  ASSERT_EQ(Decode(packed, 1000, fewer), CodecStatus::ok);
  EXPECT_TRUE(std::equal(fewer.begin(), fewer.end(), data.begin()));
  EXPECT_EQ(fewer.size(), 1000u);
}

TEST(Lh5, TruncatedStreamsAreCorrupt) {
  Bytes data = Text(40000);
  Bytes packed = Encode(data);
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{40},
                          packed.size() / 2, packed.size() - 1}) {
    SCOPED_TRACE(cut);
    Bytes shorter(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes back;
    EXPECT_EQ(Decode(shorter, data.size(), back), CodecStatus::corrupt);
    EXPECT_LE(back.size(), data.size());
  }
}

TEST(Lh5, TablesThatCannotBeBuiltAreCorrupt) {
  struct Case {
    const char* name;
    Bytes stream;
  };
  const Case cases[] = {
      {"length table count over 19", Bits({{16, 1}, {5, 20}})},
      {"single length symbol over 18", Bits({{16, 1}, {5, 0}, {5, 19}})},
      {"length over 16", Bits({{16, 1}, {5, 2}, {3, 7}, {10, 0x3FF}, {3, 1}})},
      {"oversubscribed lengths", Bits({{16, 1}, {5, 3}, {3, 1}, {3, 1}, {3, 1}, {2, 0}})},
      {"incomplete lengths", Bits({{16, 1}, {5, 2}, {3, 1}, {3, 2}})},
      {"all lengths zero", Bits({{16, 1}, {5, 2}, {3, 0}, {3, 0}})},
      // length table: symbols 0 and 1 one bit each; then char count 511
      {"char count over 510", Bits({{16, 1}, {5, 2}, {3, 1}, {3, 1}, {9, 511}})},
      {"single char over 509", Bits({{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 510}})},
      // char count 10, then a run of 3 + 15 zeros
      {"zero run past the count", Bits({{16, 1}, {5, 2}, {3, 1}, {3, 1}, {9, 10}, {1, 1}, {4, 15}})},
      {"single position over 13", Bits({{16, 1}, {5, 0}, {5, 0}, {9, 0}, {9, 65}, {4, 0}, {4, 14}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes padded = c.stream;
    padded.resize(padded.size() + 64, 0);  // the bad table is not a matter of running short
    Bytes back;
    EXPECT_EQ(Decode(padded, 1000, back), CodecStatus::corrupt);
    EXPECT_TRUE(back.empty());
  }
}

TEST(Lh5, DamagedStreamsNeverOverrun) {
  Bytes data = Text(20000);
  Bytes packed = Encode(data);
  std::mt19937 rng(99);
  for (int round = 0; round < 300; ++round) {
    Bytes damaged = packed;
    for (int flips = 1 + round % 4; flips > 0; --flips)
      damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
    Bytes back;
    CodecStatus status = Decode(damaged, data.size(), back);
    EXPECT_TRUE(status == CodecStatus::ok || status == CodecStatus::corrupt);
    EXPECT_EQ(back.size() == data.size(), status == CodecStatus::ok);
    EXPECT_LE(back.size(), data.size());
  }
}

// Peers: members packed by jlha, and our data read back by lhasa; both are
// Linux programs, so these run natively only.
#ifndef _WIN32
void WriteFile(const std::filesystem::path& path, const Bytes& data) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                              static_cast<std::streamsize>(data.size()));
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

TEST(Lh5, DecodesWhatJlhaPacks) {
  testsupport::TempFolder dir;
  const std::pair<const char*, Bytes> inputs[] = {
      {"text.txt", Text(150000)}, {"grad.bmp", Gradient(200000)}, {"rand.bin", Random(3000, 9, 16)},
  };
  for (const auto& [name, data] : inputs) {
    SCOPED_TRACE(name);
    WriteFile(dir / name, data);
    ASSERT_TRUE(Shell("cd " + dir.path() + " && jlha a0q a.lzh " + name));
    Bytes archive = ReadFile(dir / "a.lzh");
    std::filesystem::remove(dir / "a.lzh");
    LzhHeader header;
    std::size_t length = 0;
    ASSERT_EQ(ParseLzhHeader(archive.data(), archive.size(), header, length), HeaderStatus::ok);
    ASSERT_STREQ(header.method, "-lh5-");
    ASSERT_LE(length + header.packedSize, archive.size());
    Bytes packed(archive.begin() + static_cast<std::ptrdiff_t>(length),
                 archive.begin() + static_cast<std::ptrdiff_t>(length + header.packedSize));
    Bytes back;
    ASSERT_EQ(Decode(packed, header.originalSize, back), CodecStatus::ok);
    EXPECT_TRUE(back == data);
  }
}

// jlha's exit status says nothing: a member that it failed on shows an
// exception and no "Tested" line of its own.
int JlhaTested(const std::string& dir, const std::string& archive) {
  std::string command = "cd " + dir + " && jlha t " + archive + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string output;
  char piece[4096];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, pipe)) > 0;) output.append(piece, n);
  pclose(pipe);
  if (output.find("SEVERE") != std::string::npos || output.find("rror") != std::string::npos) return -1;
  int tested = 0;
  for (std::size_t at = 0; (at = output.find("Tested", at)) != std::string::npos; ++at) ++tested;
  return tested;
}

TEST(Lh5, LhasaAndJlhaReadWhatWePack) {
  testsupport::TempFolder dir;
  Bytes all;  // every case as a member of one archive, for one start of jlha
  int members = 0;
  for (Lh5Effort effort : kEfforts)
  for (const auto& c : RoundTrips()) {
    if (c.data.empty()) continue;
    SCOPED_TRACE(c.name);
    Bytes packed = Encode(c.data, effort);
    LzhHeader header;
    std::snprintf(header.method, sizeof header.method, "-lh5-");
    header.packedSize = static_cast<std::uint32_t>(packed.size());
    header.originalSize = static_cast<std::uint32_t>(c.data.size());
    header.timeStamp = 0x5A210000;
    header.nameLength = static_cast<std::uint8_t>(
        std::snprintf(header.name, sizeof header.name, "data%02d.bin", members++));
    header.crc = Crc16Update(0, c.data.data(), c.data.size());
    Bytes archive(kMaxHeaderLength);
    archive.resize(WriteLzhHeader(header, archive.data()));
    archive.insert(archive.end(), packed.begin(), packed.end());
    all.insert(all.end(), archive.begin(), archive.end());
    archive.push_back(0);
    WriteFile(dir / "ours.lzh", archive);
    ASSERT_TRUE(Shell("cd " + dir.path() + " && lhasa xfq ours.lzh"));
    EXPECT_TRUE(ReadFile(dir / header.name) == c.data);
    std::filesystem::remove(dir / header.name);
  }
  all.push_back(0);
  WriteFile(dir / "all.lzh", all);
  ASSERT_TRUE(Shell("cd " + dir.path() + " && lhasa t all.lzh"));
  EXPECT_EQ(JlhaTested(dir.path(), "all.lzh"), members);
}
#endif

}  // namespace
}  // namespace arvox
