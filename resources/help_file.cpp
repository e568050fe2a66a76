/*
 * Assembles the help file in memory from its internal files. The topics are laid out first,
 * because the context tree, the number map, the title tree and the system file all refer to topics
 * by the offsets that this yields. The internal files are then joined one after another while the
 * directory notes where each starts. The directory follows them, and the file header, which needs
 * the directory's place and the total size, is made last and put in front.
 */
#include "resources/help_file.h"

#include <algorithm>
#include <utility>

#include "resources/help_btree.h"
#include "resources/help_topics.h"
#include "resources/le_bytes.h"

namespace resgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kHelpMagic = 0x00035F3F;
constexpr std::uint32_t kFileHeaderSize = 9;
constexpr std::uint8_t kInternalFileFlags = 4;

constexpr std::uint16_t kSystemMagic = 0x036C;
constexpr std::uint16_t kVersionMinor = 21;  // Windows 3.1
constexpr std::uint16_t kVersionMajor = 1;
constexpr std::uint16_t kUncompressed = 0;
// A fixed date, so that every build writes the same file.
constexpr std::uint32_t kGenerated = 946728000;  // 2000-01-01 12:00 UTC

constexpr std::uint16_t kTitleRecord = 1;
constexpr std::uint16_t kContentsRecord = 3;
constexpr std::uint16_t kWindowRecord = 6;

constexpr std::size_t kFaceNameSize = 32;

// Writes a field of exactly size bytes, filled up with zeros. At most size - 1 characters are
// copied, so the field ends in a NUL even when the text is cut; size must be at least 1.
void PutText(Bytes& out, const std::string& text, std::size_t size) {
  Bytes field(size, 0);
  std::copy_n(text.begin(), std::min(text.size(), size - 1), field.begin());
  out.insert(out.end(), field.begin(), field.end());
}

void PutSystemRecord(Bytes& out, std::uint16_t type, const Bytes& data) {
  Put16(out, type);
  // The length counts the data alone, without the four bytes of type and length: the 90-byte
  // window record takes 94 bytes in the file.
  Put16(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

// The main window's definition, for its caption; its place and size stay the
// engine's choice.
Bytes MainWindow(const std::string& caption) {
  constexpr std::uint16_t kHasType = 0x0001, kHasName = 0x0002, kHasCaption = 0x0004;
  Bytes out;
  Put16(out, kHasType | kHasName | kHasCaption);
  PutText(out, "primary", 10);
  PutText(out, "main", 9);
  PutText(out, caption, 51);
  // The fields so far take 2 + 10 + 9 + 51 = 72 bytes; the remaining 18 are zeros. The flags above
  // name just the type, name and caption as set.
  out.resize(90, 0);  // place, size, maximize and colours: unset
  return out;
}

// contentsOffset is the topic offset of the page to open first. The document's title is written
// twice, as the title record and as the main window's caption.
Bytes SystemFile(const HelpDocument& document, std::uint32_t contentsOffset) {
  Bytes out;
  Put16(out, kSystemMagic);
  Put16(out, kVersionMinor);
  Put16(out, kVersionMajor);
  Put32(out, kGenerated);
  Put16(out, kUncompressed);
  Bytes title(document.title.begin(), document.title.end());
  title.push_back(0);
  PutSystemRecord(out, kTitleRecord, title);
  Bytes contents;
  Put32(contents, contentsOffset);
  PutSystemRecord(out, kContentsRecord, contents);
  PutSystemRecord(out, kWindowRecord, MainWindow(document.title));
  return out;
}

// The fonts that Font names, in its order: one face, four descriptors.
Bytes FontFile() {
  struct Descriptor {
    std::uint8_t attributes;  // 1 bold
    std::uint8_t halfPoints;
    std::uint8_t red, green, blue;
  };
  // The order must follow the values of Font, as a descriptor is found by its index. Sizes are in
  // half points: 20 means 10 points.
  constexpr Descriptor kFonts[] = {
      {0, 20, 0, 0, 0},    // body
      {1, 28, 0, 0, 128},  // title
      {1, 22, 0, 0, 128},  // heading
      {1, 20, 0, 0, 0},    // bold
  };
  constexpr std::uint8_t kSwiss = 3;
  constexpr std::uint32_t kHeaderSize = 8;
  Bytes out;
  Put16(out, 1);
  Put16(out, std::size(kFonts));
  Put16(out, kHeaderSize);
  // The descriptors start after the header and the one face name, at 8 + 32 = 40. A second face
  // would move them.
  Put16(out, kHeaderSize + kFaceNameSize);
  PutText(out, "Arial", kFaceNameSize);
  for (const Descriptor& font : kFonts) {
    Put8(out, font.attributes);
    Put8(out, font.halfPoints);
    Put8(out, kSwiss);
    Put16(out, 0);  // face
    Put8(out, font.red);
    Put8(out, font.green);
    Put8(out, font.blue);
    Put8(out, 255);  // background white
    Put8(out, 255);
    Put8(out, 255);
  }
  return out;
}

std::vector<Bytes> ContextEntries(const HelpDocument& document,
                                  const std::vector<std::uint32_t>& offsets) {
  // offsets runs parallel to the topics. BTreeBytes does not sort, so the order is made here; held
  // as signed numbers, a hash of 0x80000000 comes before 1.
  std::vector<std::pair<std::int32_t, std::uint32_t>> keyed;
  for (std::size_t i = 0; i < document.topics.size(); ++i)
    keyed.push_back(
        {static_cast<std::int32_t>(ContextHash(document.topics[i].context)), offsets[i]});
  std::sort(keyed.begin(), keyed.end());  // the engine compares the hashes as signed numbers
  std::vector<Bytes> entries;
  for (const auto& [hash, offset] : keyed) {
    Bytes entry;
    Put32(entry, static_cast<std::uint32_t>(hash));
    Put32(entry, offset);
    entries.push_back(entry);
  }
  return entries;
}

Bytes ContextMapFile(const HelpDocument& document, const std::vector<std::uint32_t>& offsets) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> map;
  for (std::size_t i = 0; i < document.topics.size(); ++i) {
    if (document.topics[i].mapNumber != 0)
      map.push_back({document.topics[i].mapNumber, offsets[i]});
  }
  std::sort(map.begin(), map.end());
  Bytes out;
  // Counts the topics that have a number, not all topics, so it is written after the filtering.
  Put16(out, static_cast<std::uint32_t>(map.size()));
  for (const auto& [number, offset] : map) {
    Put32(out, number);
    Put32(out, offset);
  }
  return out;
}

// The offset is the key here. Nothing is sorted, so the entries are in key order as long as the
// offsets rise with the topics.
std::vector<Bytes> TitleEntries(const HelpDocument& document,
                                const std::vector<std::uint32_t>& offsets) {
  std::vector<Bytes> entries;
  for (std::size_t i = 0; i < document.topics.size(); ++i) {
    Bytes entry;
    Put32(entry, offsets[i]);
    entry.insert(entry.end(), document.topics[i].title.begin(), document.topics[i].title.end());
    entry.push_back(0);
    entries.push_back(entry);
  }
  return entries;
}

void PutInternalFile(Bytes& out, const Bytes& data) {
  const auto used = static_cast<std::uint32_t>(data.size());
  // The reserved space includes the 9-byte header and the used space does not: 100 bytes of data
  // give 109 and 100.
  Put32(out, used + kFileHeaderSize);
  Put32(out, used);
  Put8(out, kInternalFileFlags);
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

HelpFileResult HelpFileBytes(const HelpDocument& document) {
  // Also protects the call of topicOffsets.front() below, which needs at least one topic.
  if (document.topics.empty()) return {{}, "no topics"};
  const TopicFile topics = TopicFileBytes(document);
  const auto context = BTreeBytes(kContextTree, ContextEntries(document, topics.topicOffsets));
  const auto titles = BTreeBytes(kTitleTree, TitleEntries(document, topics.topicOffsets));
  // The context tree's page holds 255 topics. The title tree may fill up sooner, since each of its
  // entries takes the title's length plus 5 bytes.
  if (!context || !titles) return {{}, "too many topics for one page of the lookup tables"};

  // In the directory's order: names compared byte by byte.
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"|CONTEXT", *context},   {"|CTXOMAP", ContextMapFile(document, topics.topicOffsets)},
      {"|FONT", FontFile()},    {"|SYSTEM", SystemFile(document, topics.topicOffsets.front())},
      {"|TOPIC", topics.bytes}, {"|TTLBTREE", *titles},
  };
  constexpr std::uint32_t kHeaderSize = 16;
  Bytes body;
  std::vector<Bytes> directory;
  for (const auto& [name, data] : files) {
    Bytes entry(name.begin(), name.end());
    entry.push_back(0);
    // Taken before the file is appended, so it points at that file's own 9-byte header. The first
    // file gets 16, right after the main header.
    Put32(entry, kHeaderSize + static_cast<std::uint32_t>(body.size()));
    directory.push_back(entry);
    PutInternalFile(body, data);
  }
  const auto tree = BTreeBytes(kDirectoryTree, directory);
  const auto directoryAt = kHeaderSize + static_cast<std::uint32_t>(body.size());
  // Used without a check because the six names are fixed: their entries take 73 bytes, 81 with the
  // leaf's header, well within the 1024-byte page.
  PutInternalFile(body, *tree);

  Bytes out;
  Put32(out, kHelpMagic);
  Put32(out, directoryAt);
  Put32(out, 0xFFFFFFFF);  // no free block
  // Computed after the directory was appended, so that the total covers it too.
  Put32(out, kHeaderSize + static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return {out, ""};
}

}  // namespace resgen
