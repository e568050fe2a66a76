#include "arvox/lzh_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arvox/crc16.h"

namespace {

using arvox::HeaderStatus;
using arvox::LzhHeader;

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
      {"level 1", 0, 20, 1, true, HeaderStatus::notLevel0},
      {"level 2", 0, 20, 2, true, HeaderStatus::notLevel0},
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

}  // namespace
