// The decoders of every method read: the method table; streams made by hand
// for what packers seldom write (matches into the window before the first
// byte, LArc's places); damaged and made-up streams for every decoder.
// Natively also archives that jlha's own library packs in each method, which
// lhasa extracts first, so that a sample proves something, then we do.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arvox/codec/decoders.h"
#include "arvox/crc16.h"
#include "arvox/lzh_header.h"
#include "arvox/memory_stream.h"
#include "tests/arvox/bit_fields.h"

#ifndef _WIN32
#include <cstdlib>
#include <filesystem>

#include "arvox/archive_ops.h"
#include "tests/arvox/test_files.h"
#endif

namespace arvox {
namespace {

using arvox_test::Bits;
using Bytes = std::vector<std::uint8_t>;

const char* const kMethodsRead[] = {"-lh0-", "-lh1-", "-lh4-", "-lh5-", "-lh6-",
                                    "-lh7-", "-lzs-", "-lz4-", "-lz5-", "-pm0-"};

CodecStatus Decode(const char* method, const Bytes& packed, std::uint64_t size, Bytes& result) {
  const MethodDecoder* decoder = FindDecoder(method);
  EXPECT_NE(decoder, nullptr) << method;
  if (decoder == nullptr) return CodecStatus::corrupt;
  MemorySource in(packed.data(), packed.size());
  MemorySink out;
  const CodecStatus status = decoder->decode(in, packed.size(), out, size);
  result = out.bytes;
  return status;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Decoders, TheTableNamesEveryMethodReadAndNoOther) {
  for (const char* method : kMethodsRead) {
    const MethodDecoder* decoder = FindDecoder(method);
    ASSERT_NE(decoder, nullptr) << method;
    EXPECT_STREQ(decoder->method, method);
  }
  for (const char* method : {"-lh2-", "-lh3-", "-lh8-", "-lhd-", "-pm1-", "-pm2-", "-lh5 ", "-LH5-"})
    EXPECT_EQ(FindDecoder(method), nullptr) << method;
}

// A stream made by hand, and the bytes that LArc's or LHarc's rules give.
struct HandMade {
  const char* name;
  const char* method;
  Bytes packed;
  Bytes original;
};

std::vector<HandMade> HandMadeStreams() {
  const std::string spaces17(17, ' ');
  const std::string a13(13, 'A');
  return {
      // -lzs-: a flag bit; 8 literal bits, or an 11-bit place and 4 bits of
      // length - 2. Writing starts at 2031; place 0 then holds spaces, and
      // after 17 bytes the next one goes to place 0 again.
      {"lzs: spaces before the start, a match over its own bytes", "-lzs-",
       Bits({{1, 0}, {11, 0}, {4, 15}, {1, 1}, {8, 'A'}, {1, 0}, {11, 0}, {4, 0}}),
       Text(spaces17 + "AAA")},
      {"lzs: a match 2048 back reads the bytes it replaces", "-lzs-",
       Bits({{1, 1}, {8, 'x'}, {1, 0}, {11, 2032}, {4, 1}}), Text("x" + std::string(3, ' '))},
      // -lz5-: a flag byte, lowest bit first, set for a literal; a match is
      // the low place byte, then the high place nibble over length - 3.
      // Before the start: 13 of each byte value from place 0, the values up
      // from 3328, down from 3584, zeros from 3840, spaces from 3968; writing
      // starts at 4078.
      {"lz5: LArc's window before the start", "-lz5-",
       {0x08, 0x4D, 0x3A, 0x61, 0xD0, 0x85, 0xE0, '!', 0xEE, 0xFF},
       Text(a13 + "abczyx!" + a13 + "abczy")},
      {"lz5: zeros and spaces before the start", "-lz5-",
       {0x00, 0x00, 0xF1, 0x80, 0xF2, 0x00, 0xE0},
       Text(std::string(4, '\0') + std::string(5, ' ') + "\xFF\xFE\xFD")},
      {"stored", "-pm0-", Text("plain"), Text("plain")},
  };
}

TEST(Decoders, HandMadeStreamsGiveWhatTheRulesSay) {
  for (const HandMade& c : HandMadeStreams()) {
    SCOPED_TRACE(c.name);
    Bytes back;
    ASSERT_EQ(Decode(c.method, c.packed, c.original.size(), back), CodecStatus::ok);
    EXPECT_EQ(back, c.original);
  }
}

TEST(Decoders, StoredSizesMustAgree) {
  for (const char* method : {"-lh0-", "-lz4-", "-pm0-"}) {
    Bytes back;
    EXPECT_EQ(Decode(method, Text("four"), 5, back), CodecStatus::corrupt) << method;
    EXPECT_EQ(Decode(method, Text("four"), 3, back), CodecStatus::corrupt) << method;
  }
}

// Made-up and cut streams: every decoder ends with an answer, never writes
// past the stated size, never reads past the packed size, and says ok only
// with every byte given.
TEST(Decoders, MadeUpStreamsNeverOverrunOrHang) {
  std::mt19937 rng(2026);
  for (const char* method : kMethodsRead) {
    SCOPED_TRACE(method);
    for (int round = 0; round < 200; ++round) {
      Bytes data(1 + rng() % 3000);
      for (auto& b : data) b = static_cast<std::uint8_t>(round % 2 ? rng() : rng() % 4);
      const std::size_t packedSize = data.size() - rng() % data.size();
      // Sizes far beyond what the data can give, and sizes it may well give.
      const std::uint64_t size = round % 5 == 0 ? (std::uint64_t{1} << 40) : rng() % 20000;
      MemorySource in(data.data(), data.size());
      MemorySink out;
      const CodecStatus status = FindDecoder(method)->decode(in, packedSize, out, size);
      EXPECT_LE(in.at, packedSize);
      EXPECT_LE(out.bytes.size(), size);
      EXPECT_EQ(status == CodecStatus::ok, out.bytes.size() == size);
      EXPECT_NE(status, CodecStatus::writeError);
    }
  }
}

TEST(Decoders, ASinkThatRefusesIsAWriteError) {
  struct Refusing final : ByteSink {
    bool Write(const std::uint8_t*, std::size_t) override { return false; }
  } refusing;
  for (const HandMade& c : HandMadeStreams()) {
    SCOPED_TRACE(c.name);
    MemorySource in(c.packed.data(), c.packed.size());
    EXPECT_EQ(FindDecoder(c.method)->decode(in, c.packed.size(), refusing, c.original.size()),
              CodecStatus::writeError);
  }
}

// Peers: jlha's library packs, lhasa and we extract; both are Linux
// programs, so these run natively only.
#ifndef _WIN32
using arvox_test::ReadBytes;
using arvox_test::WriteBytes;

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

struct Input {
  std::string name;
  Bytes bytes;
};

Bytes Random(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  return data;
}

// A run of random bytes repeated `distance` later: the window's far end.
Bytes FarRepeat(unsigned distance) {
  Bytes data = Random(distance + 400, distance);
  std::copy_n(data.begin() + 20, 300, data.begin() + 20 + distance);
  return data;
}

std::vector<Input> Inputs() {
  Bytes leadingSpaces = Text(std::string(300, ' ') + "then text  " + std::string(40, ' '));
  Bytes patterns = Text(std::string(20, '=') + "abcdefghijklmnopqrstuvwxyz" + std::string(13, '-'));
  for (int i = 255; i >= 0; --i) patterns.push_back(static_cast<std::uint8_t>(i));
  return {
      {"empty.txt", {}},
      {"one.txt", Text("z")},
      {"text.txt", arvox_test::Sample(150000, 1)},
      {"picture.bmp", arvox_test::Sample(400000, 2)},  // past 32 Ki codes: -lh1- rebuilds its tree
      {"noise.bin", Random(3000, 7)},
      {"spaces.txt", leadingSpaces},
      {"patterns.bin", patterns},
      {"far4k.bin", FarRepeat(4096)},
      {"far8k.bin", FarRepeat(8192)},
      {"far32k.bin", FarRepeat(32768)},
      {"far64k.bin", FarRepeat(65536)},
  };
}

class DecodersPeerTest : public arvox_test::TempDirTest {
 protected:
  // lhasa's extraction of `archive` into a folder of its own: the sample is
  // sound only when it gives back what was packed.
  void ExpectLhasaExtracts(const std::string& archive, const std::vector<Input>& inputs) {
    const std::string out = archive + ".lhasa";
    std::filesystem::create_directory(out);
    ASSERT_EQ(Shell("lhasa xqw='" + out + "' '" + archive + "'"), 0);
    for (const Input& input : inputs)
      ASSERT_EQ(ReadBytes(out + "/" + input.name), input.bytes) << "lhasa, " << input.name;
  }

  void ExpectWeExtract(const std::string& archive, const std::vector<Input>& inputs) {
    std::uint32_t count = 0;
    EXPECT_EQ(TestArchive(archive.c_str(), &count), ArcError::none);
    EXPECT_EQ(count, inputs.size());
    const std::string out = archive + ".ours";
    std::filesystem::create_directory(out);
    std::vector<const char*> names;
    for (const Input& input : inputs) names.push_back(input.name.c_str());
    ASSERT_EQ(ExtractMembers(archive.c_str(), names.data(), names.size(), out.c_str(), nullptr),
              ArcError::none);
    for (const Input& input : inputs)
      EXPECT_EQ(ReadBytes(out + "/" + input.name), input.bytes) << "ours, " << input.name;
  }
};

TEST_F(DecodersPeerTest, WeExtractWhatJlhaPacksInEachMethodAsLhasaDoes) {
  const std::vector<Input> inputs = Inputs();
  std::string files;
  for (const Input& input : inputs) {
    WriteBytes(Path(input.name), input.bytes);
    files += " '" + Path(input.name) + "'";
  }
  const std::string pack = "java -cp /usr/share/java/jlha.jar '" PBRED_JLHA_PACK "'";
  int level = 0;
  for (const char* method : {"-lh1-", "-lh4-", "-lh5-", "-lh6-", "-lh7-", "-lzs-", "-lz5-"}) {
    SCOPED_TRACE(method);
    const std::string archive = Path(std::string(method + 1, 3) + ".lzh");
    ASSERT_EQ(Shell(pack + " '" + archive + "' " + method + " " + std::to_string(level++ % 3) +
                    files),
              0);
    const Bytes bytes = ReadBytes(archive);
    ASSERT_NE(std::search(bytes.begin(), bytes.end(), method, method + 5), bytes.end())
        << "jlha packed nothing in the method";
    ExpectLhasaExtracts(archive, inputs);
    ExpectWeExtract(archive, inputs);
  }
}

// Archives of one member each: the hand-made streams, and stored data under
// each stored method's name.
TEST_F(DecodersPeerTest, LhasaAgreesWithTheHandMadeStreamsAndStoredMethods) {
  std::vector<HandMade> cases = HandMadeStreams();
  for (const char* method : {"-lz4-", "-pm0-"})
    cases.push_back({method, method, arvox_test::Sample(5000, 1), arvox_test::Sample(5000, 1)});
  int n = 0;
  for (const HandMade& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Input> inputs = {{"member" + std::to_string(n) + ".bin", c.original}};
    LzhHeader header;
    std::memcpy(header.method, c.method, 6);
    header.packedSize = static_cast<std::uint32_t>(c.packed.size());
    header.originalSize = static_cast<std::uint32_t>(c.original.size());
    header.timeStamp = 0x5A210000;
    header.nameLength = static_cast<std::uint8_t>(inputs[0].name.size());
    std::memcpy(header.name, inputs[0].name.c_str(), header.nameLength);
    header.crc = Crc16Update(0, c.original.data(), c.original.size());
    Bytes archive(kMaxHeaderLength);
    archive.resize(WriteLzhHeader(header, archive.data()));
    archive.insert(archive.end(), c.packed.begin(), c.packed.end());
    archive.push_back(0);
    const std::string path = Path("hand" + std::to_string(n++) + ".lzh");
    WriteBytes(path, archive);
    ExpectLhasaExtracts(path, inputs);
    ExpectWeExtract(path, inputs);
  }
}
#endif

}  // namespace
}  // namespace arvox
