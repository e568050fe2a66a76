#include "arvox/lzh_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arvox/crc16.h"
#include "tests/arvox/level_headers.h"

namespace {

using arvox::HeaderStatus;
using arvox::LzhHeader;
using arvox_test::Level1;
using arvox_test::Level2;
using arvox_test::Level3;
using arvox_test::Sizes64;

TEST(Crc16, MatchesTheLzhCheckValue) {
  const char* text = "123456789";
  EXPECT_EQ(arvox::Crc16Update(0, reinterpret_cast<const std::uint8_t*>(text), 9), 0xBB3D);
  // Running in pieces gives the same as in one go.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
  EXPECT_EQ(arvox::Crc16Update(arvox::Crc16Update(0, bytes, 4), bytes + 4, 5), 0xBB3D);
  EXPECT_EQ(arvox::Crc16Update(0, bytes, 0), 0);
}

TEST(Crc16, AnySplitMatchesTheBitwiseDefinition) {
  std::vector<std::uint8_t> data(1000);
  std::uint32_t state = 7;
  for (auto& b : data) b = static_cast<std::uint8_t>((state = state * 69069u + 1u) >> 24);
  unsigned expected = 0;
  for (std::uint8_t b : data) {
    expected ^= b;
    for (int bit = 0; bit < 8; ++bit) expected = (expected & 1) ? (expected >> 1) ^ 0xA001 : expected >> 1;
  }
  for (std::size_t split : {0u, 1u, 7u, 8u, 9u, 500u, 999u, 1000u}) {
    const std::uint16_t head = arvox::Crc16Update(0, data.data(), split);
    EXPECT_EQ(arvox::Crc16Update(head, data.data() + split, data.size() - split), expected) << split;
  }
}

LzhHeader Sample(const std::string& name) {
  LzhHeader header;
  std::memcpy(header.method, "-lh5-", 6);
  header.packedSize = 0x01020304;
  header.originalSize = 0xA0B0C0D0;
  header.timeStamp = 0x5A8B1234;
  header.attribute = 0x20;
  header.nameLength = static_cast<std::uint8_t>(name.size());
  std::memcpy(header.name, name.data(), name.size());
  header.crc = 0xBEEF;
  return header;
}

TEST(LzhHeader, WritesTheLevel0Layout) {
  std::uint8_t raw[arvox::kMaxHeaderLength];
  const std::size_t length = arvox::WriteLzhHeader(Sample("LOGO.BMP"), raw);
  const std::vector<std::uint8_t> expected = {
      30,   0,    '-',  'l',  'h',  '5',  '-',  0x04, 0x03, 0x02, 0x01, 0xD0,
      0xC0, 0xB0, 0xA0, 0x34, 0x12, 0x8B, 0x5A, 0x20, 0x00, 8,    'L',  'O',
      'G',  'O',  '.',  'B',  'M',  'P',  0xEF, 0xBE};
  ASSERT_EQ(length, expected.size());
  unsigned sum = 0;
  for (std::size_t i = 2; i < length; ++i) sum += raw[i];
  EXPECT_EQ(raw[1], sum & 0xFF);
  raw[1] = 0;
  EXPECT_EQ(std::vector<std::uint8_t>(raw, raw + length), expected);
}

TEST(LzhHeader, ParsesWhatItWrites) {
  for (const std::string& name :
       {std::string("A"), std::string("LOGO.BMP"), std::string(arvox::kMaxMemberNameLength, 'n')}) {
    std::uint8_t raw[arvox::kMaxHeaderLength];
    const std::size_t written = arvox::WriteLzhHeader(Sample(name), raw);
    LzhHeader parsed;
    std::size_t length = 0;
    ASSERT_EQ(arvox::ParseLzhHeader(raw, written, parsed, length), HeaderStatus::ok);
    EXPECT_EQ(length, written);
    EXPECT_STREQ(parsed.method, "-lh5-");
    EXPECT_EQ(parsed.name, name);
    EXPECT_EQ(parsed.packedSize, 0x01020304u);
    EXPECT_EQ(parsed.originalSize, 0xA0B0C0D0u);
    EXPECT_EQ(parsed.timeStamp, 0x5A8B1234u);
    EXPECT_EQ(parsed.crc, 0xBEEF);
  }
}

TEST(LzhHeader, AcceptsBytesAfterTheCrc) {
  // Some tools put an extension area after the CRC; the header size covers it.
  std::uint8_t raw[arvox::kMaxHeaderLength];
  std::size_t written = arvox::WriteLzhHeader(Sample("X"), raw);
  raw[written++] = 'M';
  raw[0] += 1;
  raw[1] = arvox::HeaderChecksum(raw, written);
  LzhHeader parsed;
  std::size_t length = 0;
  ASSERT_EQ(arvox::ParseLzhHeader(raw, written, parsed, length), HeaderStatus::ok);
  EXPECT_EQ(length, written);
  EXPECT_EQ(parsed.crc, 0xBEEF);
}

TEST(LzhHeader, BrokenHeadersAreTold) {
  struct Case {
    const char* what;
    std::size_t keep;  // bytes handed to the parser (0: all)
    int at;            // byte to set, -1 for none
    std::uint8_t value;
    bool fixChecksum;
    HeaderStatus status;
  };
  const Case cases[] = {
      {"one byte", 1, -1, 0, false, HeaderStatus::truncated},
      {"cut in the name", 25, -1, 0, false, HeaderStatus::truncated},
      {"cut before the CRC's last byte", 29, -1, 0, false, HeaderStatus::truncated},
      {"size below the fixed part", 0, 0, 19, true, HeaderStatus::tooSmall},
      {"size leaves no room for the name", 0, 21, 200, true, HeaderStatus::tooSmall},
      {"checksum", 0, 1, 0x77, false, HeaderStatus::badChecksum},
      {"a changed size byte", 0, 8, 0x99, false, HeaderStatus::badChecksum},
      // The level is told before the size and the checksum, which other levels
      // place and compute otherwise.
      {"level 1", 0, 20, 1, true, HeaderStatus::otherLevel},
      {"level 2", 0, 20, 2, false, HeaderStatus::otherLevel},
  };
  for (const Case& c : cases) {
    std::uint8_t raw[arvox::kMaxHeaderLength];
    std::size_t written = arvox::WriteLzhHeader(Sample("NAME.B"), raw);
    if (c.at >= 0) raw[c.at] = c.value;
    if (c.fixChecksum) raw[1] = arvox::HeaderChecksum(raw, written);
    std::vector<std::uint8_t> data(raw, raw + (c.keep != 0 ? c.keep : written));
    LzhHeader parsed;
    std::size_t length = 0;
    EXPECT_EQ(arvox::ParseLzhHeader(data.data(), data.size(), parsed, length), c.status)
        << c.what;
  }
}

HeaderStatus ParseAny(const std::vector<std::uint8_t>& data, LzhHeader& header,
                      std::size_t& length) {
  return arvox::ParseAnyLevelHeader(data.data(), data.size(), header, length);
}

TEST(LzhHeaderLevels, Level1NamesAndSizes) {
  // The extended name replaces the base one; the folder's parts are separated
  // by 0xFF.
  const auto data = Level1("short", {{0x01, "Long Name.bmp"}, {0x02, "pics\xFFold\xFF"}}, 300);
  // The base first, then each extended header as its size is known.
  const std::size_t base = data[0] + 2u;
  EXPECT_EQ(arvox::LzhHeaderExtent(data.data(), 21), base);
  EXPECT_EQ(arvox::LzhHeaderExtent(data.data(), base), base + 16);
  EXPECT_EQ(arvox::LzhHeaderExtent(data.data(), data.size()), data.size());
  LzhHeader header;
  std::size_t length = 0;
  ASSERT_EQ(ParseAny(data, header, length), HeaderStatus::ok);
  EXPECT_EQ(length, data.size());
  EXPECT_EQ(header.level, 1);
  EXPECT_STREQ(header.name, "pics\\old\\Long Name.bmp");
  EXPECT_EQ(header.packedSize, 300u);  // the extended headers taken off
  EXPECT_EQ(header.originalSize, 0xA0B0C0D0u);
  EXPECT_EQ(header.timeStamp, 0x5A8B1234u);
  EXPECT_EQ(header.crc, 0xBEEF);
  EXPECT_EQ(ParseAny(Level1("A.BMP", {}, 0), header, length), HeaderStatus::ok);
  EXPECT_STREQ(header.name, "A.BMP");
}

TEST(LzhHeaderLevels, Level2NamesSizesAndTime) {
  const auto data =
      Level2({{0x01, "B.JPG"}, {0x02, "art"}, {0x40, std::string("\x21\0", 2)}}, true);
  // The length and the system byte after the CRC, which tells OS-9's headers.
  EXPECT_EQ(arvox::LzhHeaderExtent(data.data(), 22), 24u);
  EXPECT_EQ(arvox::LzhHeaderExtent(data.data(), 24), data.size());
  LzhHeader header;
  std::size_t length = 0;
  ASSERT_EQ(ParseAny(data, header, length), HeaderStatus::ok);
  EXPECT_EQ(length, data.size());
  EXPECT_EQ(header.level, 2);
  EXPECT_STREQ(header.name, "art\\B.JPG");
  EXPECT_EQ(header.packedSize, 1234u);
  EXPECT_EQ(header.originalSize, 5678u);
  EXPECT_EQ(header.crc, 0xBEEF);
  EXPECT_EQ(header.attribute, 0x21);
  EXPECT_EQ(header.timeStamp >> 25, 20u);  // a date in 2000 (or the last day of 1999)
  // Written back, it is a level-0 header of the same fields.
  std::uint8_t raw[arvox::kMaxHeaderLength];
  const std::size_t written = arvox::WriteLzhHeader(header, raw);
  LzhHeader again;
  ASSERT_EQ(arvox::ParseLzhHeader(raw, written, again, length), HeaderStatus::ok);
  EXPECT_STREQ(again.name, header.name);
  EXPECT_EQ(again.packedSize, 1234u);
}

TEST(LzhHeaderLevels, Level3And64BitSizesAndOs9) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* name;
    std::uint32_t packed, original;
  };
  const Case cases[] = {
      {"level 3", Level3({{0x02, "a\xFF" "b"}, {0x01, "C.BMP"}}, true), "a\\b\\C.BMP", 1234,
       5678},
      {"level 3 without a CRC", Level3({{0x01, "C.BMP"}}, false), "C.BMP", 1234, 5678},
      {"sizes of 0x42 at level 2",
       Level2({{0x01, "D.BMP"}, {0x42, Sizes64(0xFFFFFFFFull, 7)}}, true), "D.BMP", 0xFFFFFFFF, 7},
      {"sizes of 0x42 at level 3", Level3({{0x42, Sizes64(9, 10)}, {0x01, "E"}}, true), "E", 9, 10},
      {"OS-9/68k", Level2({{0x01, "F.BMP"}, {0x02, "os9/"}}, true, {.system = 'K'}),
       "os9\\F.BMP", 1234, 5678},
      {"OS-9/68k without a CRC", Level2({{0x01, "G"}}, false, {.system = 'K'}), "G", 1234, 5678},
  };
  for (const Case& c : cases) {
    LzhHeader header;
    std::size_t length = 0;
    EXPECT_EQ(arvox::LzhHeaderExtent(c.data.data(), c.data.size()), c.data.size()) << c.what;
    ASSERT_EQ(ParseAny(c.data, header, length), HeaderStatus::ok) << c.what;
    EXPECT_EQ(length, c.data.size()) << c.what;
    EXPECT_STREQ(header.name, c.name) << c.what;
    EXPECT_EQ(header.packedSize, c.packed) << c.what;
    EXPECT_EQ(header.originalSize, c.original) << c.what;
    EXPECT_EQ(header.timeStamp >> 25, 20u) << c.what;
  }
}

TEST(LzhHeaderLevels, BrokenHeadersAreTold) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    HeaderStatus status;
  };
  std::vector<Case> cases;
  auto badCrc = Level2({{0x01, "B.JPG"}}, true);
  badCrc[32] ^= 1;  // a byte of the name
  cases.push_back({"level-2 header CRC", badCrc, HeaderStatus::badChecksum});
  auto cut = Level2({{0x01, "B.JPG"}}, false);
  cases.push_back({"level 2 cut short", {cut.begin(), cut.end() - 1}, HeaderStatus::truncated});
  auto past = Level2({{0x01, "B.JPG"}}, false);
  past[24] = 200;  // the first extended header reaches past the header
  cases.push_back({"extended header past the header", past, HeaderStatus::tooSmall});
  auto tiny = Level2({}, false);
  tiny[0] = 20;
  cases.push_back({"level-2 size below the fixed part", tiny, HeaderStatus::tooSmall});
  auto sum = Level1("A", {{0x01, "Long"}}, 10);
  sum[1] ^= 1;
  cases.push_back({"level-1 checksum", sum, HeaderStatus::badChecksum});
  auto chain = Level1("A", {{0x01, "Long"}}, 10);
  cases.push_back(
      {"level 1 cut in its chain", {chain.begin(), chain.end() - 2}, HeaderStatus::truncated});
  cases.push_back({"level 1 cut before its name length", {chain.begin(), chain.begin() + 21},
                   HeaderStatus::truncated});
  auto small = Level1("A", {{0x01, "Long"}}, 0);
  small[7] = 2;  // a packed size below the extended headers it counts
  small[1] = arvox::HeaderChecksum(small.data(), small[0] + 2u);
  cases.push_back({"level-1 packed size", small, HeaderStatus::tooSmall});
  auto level4 = Level2({{0x01, "B.JPG"}}, false);
  level4[20] = 4;
  cases.push_back({"level 4", level4, HeaderStatus::otherLevel});
  auto long3 = Level3({{0x01, "B.JPG"}}, false);
  long3[26] = 1;  // a header length of 64 KiB and more
  cases.push_back({"level-3 header over 64 KiB", long3, HeaderStatus::tooLarge});
  auto past3 = Level3({{0x01, "B.JPG"}}, false);
  past3[28] = 200;
  cases.push_back({"level-3 extended header past the header", past3, HeaderStatus::tooSmall});
  cases.push_back({"level 3 cut short", {past3.begin(), past3.begin() + 30},
                   HeaderStatus::truncated});
  cases.push_back({"a member of 4 GiB",
                   Level2({{0x01, "BIG.BMP"}, {0x42, Sizes64(1234, 0x100000000ull)}}, false),
                   HeaderStatus::tooLarge});
  cases.push_back({"a member packed to 4 GiB",
                   Level3({{0x01, "BIG.BMP"}, {0x42, Sizes64(0x100000001ull, 5)}}, true),
                   HeaderStatus::tooLarge});
  cases.push_back({"a name too long for level 0",
                   Level2({{0x01, std::string(arvox::kMaxMemberNameLength + 1, 'n')}}, false),
                   HeaderStatus::nameTooLong});
  for (const Case& c : cases) {
    LzhHeader header;
    std::size_t length = 0;
    EXPECT_EQ(ParseAny(c.data, header, length), c.status) << c.what;
  }
}

}  // namespace
