// PIBRED.HLP as the generator writes it from the real source, read back the
// way a help engine reads it: the header, the directory, the topics and the
// tables that lead to them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "resources/help_topics.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Le(const Bytes& b, std::size_t at, int width = 4) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | b.at(at + static_cast<std::size_t>(i));
  return value;
}

std::string Text(const Bytes& b, std::size_t at) {
  std::string text;
  while (b.at(at) != 0) text += static_cast<char>(b[at++]);
  return text;
}

// The entries of a one-level B+ tree at `at`, each as its offset in the file.
std::vector<std::size_t> LeafEntries(const Bytes& b, std::size_t at, int keySize, int valueSize,
                                     const char* structure) {
  EXPECT_EQ(Le(b, at, 2), 0x293Bu);
  EXPECT_EQ(Text(b, at + 6), structure);
  EXPECT_EQ(Le(b, at + 32, 2), 1u) << "levels";
  const std::size_t page = at + 38;
  std::vector<std::size_t> entries;
  std::size_t entry = page + 8;
  for (std::uint32_t i = 0; i < Le(b, page + 2, 2); ++i) {
    entries.push_back(entry);
    const std::size_t key = keySize > 0 ? keySize : Text(b, entry).size() + 1;
    const std::size_t value = valueSize > 0 ? valueSize : Text(b, entry + key).size() + 1;
    entry += key + value;
  }
  return entries;
}

class HelpFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const testsupport::TempFolder folder;
    const std::string output = folder / "PIBRED.HLP";
    const std::string command =
        std::string(PBRED_HELPGEN) + " " + PIBRED_HELP_SOURCE + " " + output;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(output, std::ios::binary);
    bytes = new Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void TearDownTestSuite() { delete bytes; }

  // The internal files by name, each as the offset of its data.
  static std::map<std::string, std::size_t> Directory() {
    const Bytes& b = *bytes;
    std::map<std::string, std::size_t> files;
    for (const std::size_t entry : LeafEntries(b, Le(b, 4) + 9, 0, 4, "z4")) {
      const std::string name = Text(b, entry);
      const std::size_t header = Le(b, entry + name.size() + 1);
      EXPECT_EQ(Le(b, header), Le(b, header + 4) + 9)
          << name << ": reserved space is the used space";
      EXPECT_LE(header + Le(b, header), b.size()) << name;
      files[name] = header + 9;
    }
    return files;
  }

  // Every topic's title by its offset, found by walking the records from the
  // first as the engine does: a topic's offset is its block's number times
  // 0x8000 plus the characters of the paragraphs before it in the block.
  static std::map<std::uint32_t, std::string> TopicsByOffset() {
    const Bytes& b = *bytes;
    const std::size_t topic = Directory().at("|TOPIC");
    const std::uint32_t size = Le(b, topic - 5);
    EXPECT_EQ(size % 4096, 0u);
    Bytes data;  // the blocks without their headers
    for (std::size_t block = topic; block < topic + size; block += 4096)
      data.insert(data.end(), b.begin() + static_cast<std::ptrdiff_t>(block + 12),
                  b.begin() + static_cast<std::ptrdiff_t>(block + 4096));

    std::map<std::uint32_t, std::string> titles;
    std::uint32_t characters = 0;
    std::uint32_t lastBlock = 0;
    for (std::uint32_t pos = 12; pos != 0xFFFFFFFF;) {
      const std::uint32_t block = (pos - 12) >> 14;
      const std::size_t at = block * 4084 + ((pos - 12) & 0x3FFF);
      if (block != lastBlock) characters = 0;
      lastBlock = block;
      const std::uint32_t linkData2 = Le(data, at + 0x10);
      if (data.at(at + 0x14) == 0x02) {
        titles[block * 0x8000 + characters] = Text(data, at + linkData2);
      } else {
        EXPECT_EQ(data.at(at + 0x14), 0x20) << "record type at " << pos;
        // The character count follows the text size, in their short forms.
        const std::size_t count = at + 0x15 + ((data.at(at + 0x15) & 1) ? 4 : 2);
        characters += (data.at(count) & 1) ? Le(data, count, 2) / 2 : data.at(count) / 2u;
      }
      pos = Le(data, at + 0x0C);
    }
    return titles;
  }

  static Bytes* bytes;
};
Bytes* HelpFile::bytes = nullptr;

TEST_F(HelpFile, HeaderAndDirectoryHoldTheInternalFiles) {
  const Bytes& b = *bytes;
  EXPECT_EQ(Le(b, 0), 0x00035F3Fu);
  EXPECT_EQ(Le(b, 12), b.size());
  std::vector<std::string> names;
  for (const auto& [name, at] : Directory()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"|CONTEXT", "|CTXOMAP", "|FONT", "|SYSTEM", "|TOPIC",
                                             "|TTLBTREE"}));
}

TEST_F(HelpFile, SystemFileNamesAnUncompressedWindows31FileAndItsCaption) {
  const Bytes& b = *bytes;
  const std::size_t system = Directory().at("|SYSTEM");
  EXPECT_EQ(Le(b, system, 2), 0x036Cu);
  EXPECT_EQ(Le(b, system + 2, 2), 21u);
  EXPECT_EQ(Le(b, system + 4, 2), 1u);
  EXPECT_EQ(Le(b, system + 10, 2), 0u) << "uncompressed";
  std::map<std::uint32_t, std::size_t> records;
  const std::size_t end = system + Le(b, system - 5);
  for (std::size_t at = system + 12; at < end; at += 4 + Le(b, at + 2, 2))
    records[Le(b, at, 2)] = at + 4;
  EXPECT_EQ(Text(b, records.at(1)), "Pibrel Editor Help");
  EXPECT_EQ(Le(b, records.at(3)), 0u) << "the contents topic comes first";
  EXPECT_EQ(Le(b, records.at(6) - 2, 2), 90u);
  EXPECT_EQ(Text(b, records.at(6) + 12), "main");
  EXPECT_EQ(Text(b, records.at(6) + 21), "Pibrel Editor Help");
}

TEST_F(HelpFile, ContextNumbersLeadToThePageTopics) {
  const Bytes& b = *bytes;
  const auto titles = TopicsByOffset();
  const std::size_t map = Directory().at("|CTXOMAP");
  std::map<std::uint32_t, std::string> byNumber;
  for (std::uint32_t i = 0; i < Le(b, map, 2); ++i) {
    const std::uint32_t offset = Le(b, map + 2 + 8 * i + 4);
    ASSERT_TRUE(titles.contains(offset)) << "number " << Le(b, map + 2 + 8 * i) << " leads nowhere";
    byNumber[Le(b, map + 2 + 8 * i)] = titles.at(offset);
  }
  EXPECT_EQ(byNumber,
            (std::map<std::uint32_t, std::string>{
                {3001, "The Baggage page"}, {3002, "The Files page"}, {3003, "The Options page"}}));
}

// The hashes as help engines compute them from the names jumps use.
TEST_F(HelpFile, ContextNamesLeadToEveryTopic) {
  const Bytes& b = *bytes;
  const auto titles = TopicsByOffset();
  std::map<std::uint32_t, std::string> byHash;
  std::int32_t previous = INT32_MIN;
  for (const std::size_t entry : LeafEntries(b, Directory().at("|CONTEXT"), 4, 4, "L4")) {
    const auto hash = static_cast<std::int32_t>(Le(b, entry));
    EXPECT_GT(hash, previous) << "in the order of signed hashes";
    previous = hash;
    byHash[Le(b, entry)] = titles.at(Le(b, entry + 4));
  }
  EXPECT_EQ(byHash, (std::map<std::uint32_t, std::string>{{0x25F4558A, "Pibrel Editor Help"},
                                                          {0xEFFD3DE4, "The Baggage page"},
                                                          {0x9A098F05, "The Files page"},
                                                          {0x9B391986, "The Options page"}}));
  EXPECT_EQ(resgen::ContextHash("CONTENTS"), 0x25F4558Au);
  EXPECT_EQ(resgen::ContextHash("files_page"), 0x9A098F05u) << "letter case aside";
  EXPECT_EQ(resgen::ContextHash("A.0_z"), 0x385AF38u);
}

TEST_F(HelpFile, TitleTreeMatchesTheTopics) {
  const Bytes& b = *bytes;
  std::map<std::uint32_t, std::string> titles;
  for (const std::size_t entry : LeafEntries(b, Directory().at("|TTLBTREE"), 4, 0, "Lz"))
    titles[Le(b, entry)] = Text(b, entry + 4);
  EXPECT_EQ(titles, TopicsByOffset());
  EXPECT_EQ(titles.size(), 4u);
}

TEST_F(HelpFile, FontTableHasOneFaceAndTheFourFonts) {
  const Bytes& b = *bytes;
  const std::size_t font = Directory().at("|FONT");
  EXPECT_EQ(Le(b, font, 2), 1u);
  EXPECT_EQ(Le(b, font + 2, 2), 4u);
  EXPECT_EQ(Text(b, font + Le(b, font + 4, 2)), "Arial");
  const std::size_t descriptors = font + Le(b, font + 6, 2);
  EXPECT_EQ(b.at(descriptors + 1), 20) << "body text in 10 points";
  EXPECT_EQ(b.at(descriptors + 11) & 1, 1) << "titles in bold";
}

}  // namespace
