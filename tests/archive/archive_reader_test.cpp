#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Reported {
  std::uint32_t size;
  std::uint32_t offset;
  std::string name;
  std::uint8_t method3;  // header byte 3, to see the block that was handed on
};

struct Recorder {
  std::vector<Reported> entries;
  std::uint32_t context = 0;
  std::uint16_t answer = 0;
};

Recorder* g_recorder = nullptr;

std::uint16_t Record(const std::uint8_t* header, std::uint32_t size,
                     std::uint32_t offset, const char* name, std::uint32_t context) {
  g_recorder->entries.push_back({size, offset, name, header[3]});
  g_recorder->context = context;
  return g_recorder->answer;
}

// A member whose header and data together occupy `total` bytes.
Bytes Member(const std::string& name, std::size_t total, std::uint8_t nameLength = 0) {
  if (nameLength == 0) nameLength = static_cast<std::uint8_t>(name.size());
  const std::size_t header = 24 + name.size();
  Bytes bytes(total, 0x55);
  std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header), 0);
  bytes[0] = static_cast<std::uint8_t>(header - 2);
  std::memcpy(&bytes[2], "-lh0-", 5);
  const std::uint32_t packed = static_cast<std::uint32_t>(total - header);
  for (int i = 0; i < 4; ++i) bytes[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
  bytes[21] = nameLength;
  std::memcpy(&bytes[22], name.data(), name.size());
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class ArchiveReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_recorder = &recorder_; }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
  }

  const std::vector<Reported>& Walk(const std::string& path, const char* filter) {
    recorder_.entries.clear();
    archive::EnumArchive(path.c_str(), filter, Record, 0x12345678);
    return recorder_.entries;
  }

  static std::string Upper(std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return text;
  }

  testsupport::TempFolder folder_;
  std::filesystem::path dir_{folder_.path()};
  Recorder recorder_;
};

TEST_F(ArchiveReaderTest, FilesShorterThanOneBlockYieldNothing) {
  for (std::size_t length : {0u, 1u, 59u}) {
    EXPECT_TRUE(Walk(Write("short.lzh", Bytes(length, 'x')), nullptr).empty()) << length;
  }
  EXPECT_TRUE(Walk((dir_ / "missing.lzh").string(), nullptr).empty());
}

TEST_F(ArchiveReaderTest, FileWithoutMarkIsOneEntryNamedByItsPath) {
  Bytes jpeg(300, 0);
  jpeg[0] = 0xFF;
  jpeg[1] = 0xD8;
  const std::string path = Write("photo.jpg", jpeg);
  const auto& entries = Walk(path, "Q");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, Upper(path));
  EXPECT_EQ(entries[0].size, 300u);
  EXPECT_EQ(entries[0].offset, 0u);
  EXPECT_EQ(recorder_.context, 0x12345678u);
}

TEST_F(ArchiveReaderTest, MembersCarryOffsetsAndSizes) {
  const auto& entries =
      Walk(Write("two.lzh", Join({Member("first.bmp", 1000), Member("Second.Bmp", 2500), Bytes{0}})),
           nullptr);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "FIRST.BMP");
  EXPECT_EQ(entries[0].offset, 0u);
  EXPECT_EQ(entries[0].size, 1000u);
  EXPECT_EQ(entries[1].name, "SECOND.BMP");
  EXPECT_EQ(entries[1].offset, 1000u);
  EXPECT_EQ(entries[1].size, 2500u);
  EXPECT_EQ(entries[1].method3, 'l');
}

TEST_F(ArchiveReaderTest, SmallMembersNearTheEndAreReported) {
  // Each of these lies within 60 bytes of the end, so its block is read short.
  const auto& entries = Walk(
      Write("tail.lzh", Join({Member("BIG.BMP", 500), Member("t.pal", 32), Member("U", 26), Bytes{0}})),
      nullptr);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].name, "T.PAL");
  EXPECT_EQ(entries[1].offset, 500u);
  EXPECT_EQ(entries[1].size, 32u);
  EXPECT_EQ(entries[2].name, "U");
  EXPECT_EQ(entries[2].offset, 532u);

  const auto& single = Walk(Write("tiny.lzh", Join({Member("A", 40), Bytes{0}})), nullptr);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].name, "A");
}

TEST_F(ArchiveReaderTest, HeaderCutByTheEndOfTheFileEndsTheWalk) {
  for (std::size_t keep : {5u, 21u, 25u, 30u}) {
    Bytes cut = Member("NAME.BMP", 40);
    cut.resize(keep);
    EXPECT_TRUE(Walk(Write("cut.lzh", Join({Member("BIG.BMP", 500), cut})), nullptr).size() == 1u)
        << keep;
  }
}

TEST_F(ArchiveReaderTest, DataAfterTheClosingZeroIsAWholeFileEntry) {
  const Bytes bytes = Join({Member("A.BMP", 200), Bytes{0}, Bytes(70, 'z')});
  const std::string path = Write("trail.lzh", bytes);
  const auto& entries = Walk(path, "A");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, Upper(path));
  EXPECT_EQ(entries[1].offset, 200u);
  EXPECT_EQ(entries[1].size, bytes.size());
}

TEST_F(ArchiveReaderTest, FilterChoosesMembers) {
  const std::string path = Write(
      "mix.lzh", Join({Member("apple.bmp", 100), Member("Bear.jpg", 100), Member("cat.pal", 100),
                       Member("*X", 100), Bytes{0}}));
  struct Case {
    const char* filter;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {nullptr, {"APPLE.BMP", "BEAR.JPG", "CAT.PAL", "*X"}},
      {"*", {"APPLE.BMP", "BEAR.JPG", "CAT.PAL", "*X"}},
      {"*Q", {"APPLE.BMP", "BEAR.JPG", "CAT.PAL", "*X"}},
      {"", {}},
      {"A/B", {"APPLE.BMP", "BEAR.JPG"}},
      {"a", {}},
      {"X;CAT", {}},
      {"CAT.PAL", {"CAT.PAL"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    std::vector<std::uint32_t> offsets;
    for (const Reported& r : Walk(path, c.filter)) {
      names.push_back(r.name);
      offsets.push_back(r.offset);
    }
    EXPECT_EQ(names, c.names) << (c.filter ? c.filter : "(none)");
    // Offsets count the filtered-out members too.
    if (c.filter != nullptr && std::string(c.filter) == "CAT.PAL") {
      EXPECT_EQ(offsets, std::vector<std::uint32_t>{200});
    }
  }
}

TEST_F(ArchiveReaderTest, NonZeroAnswerStopsTheWalkAndClosesTheFile) {
  const std::string path =
      Write("stop.lzh", Join({Member("A", 100), Member("B", 100), Bytes{0}}));
  recorder_.answer = 1;
  EXPECT_EQ(Walk(path, nullptr).size(), 1u);
  // An open file could not be removed on Windows.
  EXPECT_EQ(std::remove(path.c_str()), 0);
}

TEST_F(ArchiveReaderTest, NamesAreUpperCasedInCodePage1252) {
  const auto& entries = Walk(Write("case.lzh", Join({Member("caf\xe9 \x9a.bmp", 100), Bytes{0}})),
                             nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "CAF\xc9 \x8a.BMP");
}

TEST_F(ArchiveReaderTest, LongNameLengthTakesOnlyTheBlock) {
  // A name length byte of 200 on a 50-character name: only the 38 bytes
  // inside the block are taken, and the size still comes from the header.
  const std::string name(50, 'n');
  const auto& entries = Walk(Write("long.lzh", Join({Member(name, 400, 200), Bytes{0}})), nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, std::string(38, 'N'));
  EXPECT_EQ(entries[0].size, 400u);
}

TEST_F(ArchiveReaderTest, LongPathIsCutTo99Characters) {
  const std::string name(120 - dir_.string().size() % 10, 'p');
  const std::string path = Write(name, Bytes(100, 'x'));
  const auto& entries = Walk(path, nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, Upper(path.substr(0, 99)));
}

TEST_F(ArchiveReaderTest, SizesThatWouldWrapEndTheWalk) {
  // Header size 0 and packed size 0xFFFFFFFE sum to 0 in 32 bits: the walk
  // must not stand still on the same block.
  Bytes member = Member("HUGE", 100);
  member[0] = 0;
  member[7] = 0xFE;
  for (int i = 8; i < 11; ++i) member[i] = 0xFF;
  const auto& entries = Walk(Write("huge.lzh", Join({member, Member("NEXT", 100), Bytes{0}})), nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 0xFFFFFFFFu);
}

}  // namespace
