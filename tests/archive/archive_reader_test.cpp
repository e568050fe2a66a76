#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/arvox/level_headers.h"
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

// Members of levels 1, 2 and 3 as other packers write them, each followed by
// `data` bytes of data.
using arvox_test::Extension;
using arvox_test::Fields;

Bytes WithData(Bytes header, std::size_t data) {
  header.resize(header.size() + data, 0x6C);  // "l" bytes, which carry no mark of their own
  return header;
}

Bytes Level1(const std::string& name, const std::vector<Extension>& extensions, std::size_t data) {
  return WithData(arvox_test::Level1(name, extensions, static_cast<std::uint32_t>(data)), data);
}

Bytes Level2(const std::vector<Extension>& extensions, std::size_t data, Fields fields = {}) {
  fields.packed = static_cast<std::uint32_t>(data);
  return WithData(arvox_test::Level2(extensions, true, fields), data);
}

Bytes Level3(const std::vector<Extension>& extensions, std::size_t data) {
  const auto packed = static_cast<std::uint32_t>(data);
  return WithData(arvox_test::Level3(extensions, true, {.packed = packed}), data);
}

TEST_F(ArchiveReaderTest, OtherLevelsAreWalkedInTheirOwnLayouts) {
  const Bytes parts[] = {
      Level1("short", {{0x01, "Long Name.bmp"}, {0x02, "pics\xFFold\xFF"}}, 300),
      Level2({{0x02, "sub\xFF"}}, 0, {.method = "-lhd-", .original = 0}),  // a folder entry
      Level2({{0x01, "b.bmp"}, {0x02, "sub\xFF"}}, 1000),
      Level2({{0x01, "c.lnk|target.bmp"}}, 0, {.method = "-lhd-", .original = 0}),  // a link
      Level3({{0x02, "deep/er"}, {0x01, "c.jpg"}}, 700),
      Level2({{0x01, "f.pal"}, {0x02, "os9/"}}, 50, {.system = 'K'}),
      Level2({{0x01, "g.bmp"}, {0x02, ".\xFF" "art\xFF.\xFF"}}, 20),  // `lha a ARC .`
      Member("plain.bmp", 400),
      Level2({{0x01, "last.msk"}}, 2),  // within 60 bytes of the end
  };
  Bytes archive;
  std::vector<std::uint32_t> starts;
  for (const Bytes& part : parts) {
    starts.push_back(static_cast<std::uint32_t>(archive.size()));
    archive.insert(archive.end(), part.begin(), part.end());
  }
  archive.push_back(0);
  const std::string path = Write("levels.lzh", archive);
  struct Want {
    std::string name;
    std::size_t part;
  };
  const Want wants[] = {{"PICS\\OLD\\LONG NAME.BMP", 0}, {"SUB\\B.BMP", 2},
                        {"DEEP\\ER\\C.JPG", 4},        {"OS9\\F.PAL", 5},
                        {"ART\\G.BMP", 6},             {"PLAIN.BMP", 7},
                        {"LAST.MSK", 8}};
  const auto& entries = Walk(path, nullptr);
  ASSERT_EQ(entries.size(), std::size(wants));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t part = wants[i].part;
    EXPECT_EQ(entries[i].name, wants[i].name);
    EXPECT_EQ(entries[i].offset, starts[part]) << wants[i].name;
    EXPECT_EQ(entries[i].size, parts[part].size()) << wants[i].name;
    EXPECT_EQ(entries[i].method3, 'l');
  }
  // The filter sees the name with its folder.
  const auto& chosen = Walk(path, "SUB/OS9");
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0].name, "SUB\\B.BMP");
  EXPECT_EQ(chosen[1].name, "OS9\\F.PAL");
}

TEST_F(ArchiveReaderTest, OtherLevelsWithBrokenLengthsEndTheWalk) {
  const Bytes good = Level2({{0x01, "GOOD.BMP"}}, 100);
  Bytes past = Level2({{0x01, "PAST.BMP"}}, 100);
  past[25] = 0xF0;  // the first extended header reaches past the header
  Bytes cutChain = Level1("A", {{0x01, "CUT.BMP"}}, 100);
  Bytes hugeLevel3 = Level3({{0x01, "HUGE.BMP"}}, 100);
  hugeLevel3[27] = 0x80;  // a header length of 2 GiB
  const std::string sizes = arvox_test::Sizes64(0x123456789ull, 1);
  Bytes big = arvox_test::Level2({{0x01, "BIG.BMP"}, {0x42, sizes}}, true);
  struct Case {
    const char* what;
    Bytes archive;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"chain past the header", Join({good, past, good, Bytes{0}}), {"GOOD.BMP"}},
      {"level-1 chain cut by the end", Join({good, Bytes(cutChain.begin(), cutChain.end() - 120)}),
       {"GOOD.BMP"}},
      {"level-3 header over 64 KiB", Join({good, hugeLevel3, good, Bytes{0}}), {"GOOD.BMP"}},
      {"level-2 header cut by the end", Join({good, Bytes(good.begin(), good.begin() + 40)}),
       {"GOOD.BMP"}},
      {"a member of 4 GiB and more", Join({big, Bytes(200, 0), good, Bytes{0}}), {"BIG.BMP"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const Reported& r : Walk(Write("broken.lzh", c.archive), nullptr)) names.push_back(r.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
  // The size reported keeps its 32 bits.
  const auto& entries = Walk(Write("big.lzh", Join({big, Bytes(200, 0), Bytes{0}})), nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 0xFFFFFFFFu);
}

TEST_F(ArchiveReaderTest, NamesFromExtendedHeadersAreCutTo99Characters) {
  const std::string folder(80, 'f');
  const auto& entries =
      Walk(Write("long.lzh", Join({Level2({{0x02, folder}, {0x01, std::string(50, 'n')}}, 10),
                                   Bytes{0}})),
           nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, std::string(80, 'F') + "\\" + std::string(18, 'N'));
}

// A member past 2 GiB: the walk seeks with 64-bit offsets, on Windows too.
// The file is sparse: the big member's data is never written.
TEST_F(ArchiveReaderTest, ArchivesOver2GiBAreWalkedWhole) {
  constexpr std::uint64_t kBig = 0xA0000000;  // 2.5 GiB
  Bytes first = Member("BIG.BMP", 40);
  first.resize(24 + 7);
  for (int i = 0; i < 4; ++i) first[7 + i] = static_cast<std::uint8_t>(kBig >> (8 * i));
  const Bytes second = Join({Level2({{0x01, "NEXT.BMP"}}, 100), Member("LAST.BMP", 100), Bytes{0}});
  const std::string path = (dir_ / "big.lzh").string();
  {
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](const Bytes& bytes) {
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    };
    put(first);
    out.seekp(static_cast<std::streamoff>(first.size() + kBig));
    put(second);
    ASSERT_TRUE(out.good());
  }
  const auto& entries = Walk(path, nullptr);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].name, "NEXT.BMP");
  EXPECT_EQ(entries[1].offset, first.size() + kBig);
  EXPECT_EQ(entries[2].name, "LAST.BMP");
  std::filesystem::remove(path);
}

}  // namespace
