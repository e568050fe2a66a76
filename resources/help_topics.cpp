#include "resources/help_topics.h"

#include <string>

#include "archive/little_endian.h"
#include "resources/le_bytes.h"

namespace resgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kBlockSize = 4096;
constexpr std::uint32_t kBlockHeaderSize = 12;
constexpr std::uint32_t kBlockData = kBlockSize - kBlockHeaderSize;
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// The record header: sizes, the two links, and the record's type.
constexpr std::size_t kLinkHeaderSize = 0x15;
constexpr std::size_t kPrevAt = 0x08;
constexpr std::size_t kNextAt = 0x0C;
constexpr std::uint8_t kTopicHeader = 0x02;
constexpr std::uint8_t kText = 0x20;

// Fields of a topic header's record, after the record header.
constexpr std::size_t kTopicSizeAt = kLinkHeaderSize;
constexpr std::size_t kTopicNumberAt = kLinkHeaderSize + 12;
constexpr std::size_t kScrollAt = kLinkHeaderSize + 20;
constexpr std::size_t kNextTopicAt = kLinkHeaderSize + 24;
constexpr std::size_t kTopicHeaderSize = kLinkHeaderSize + 28;

// Paragraph layout bits and their values, as the format orders them.
constexpr std::uint16_t kSpaceBefore = 0x0002;
constexpr std::uint16_t kSpaceAfter = 0x0004;
constexpr std::uint16_t kLeftIndent = 0x0010;

// Commands between a paragraph's texts.
constexpr std::uint8_t kFontChange = 0x80;
constexpr std::uint8_t kParagraphEnd = 0x82;
constexpr std::uint8_t kEndOfHotspot = 0x89;
constexpr std::uint8_t kJumpToTopic = 0xE3;
constexpr std::uint8_t kEndOfCommands = 0xFF;

struct Record {
  Bytes bytes;
  std::uint32_t position = 0;    // in the blocks' data, headers not counted
  std::uint32_t characters = 0;  // what the text record adds to a topic's offset
  bool topicHeader = false;
};

std::uint32_t TopicPos(std::uint32_t position) {
  return (position / kBlockData << 14) + position % kBlockData + kBlockHeaderSize;
}

void Set32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  archive::Set32(bytes.data() + at, value);
}

// The format's short forms: the low bit of the first byte tells the width.
void PutCompressedLong(Bytes& out, std::uint32_t value) {
  if (value < 0x4000) return Put16(out, 0x8000 + 2 * value);
  Put32(out, 0x80000000 + 2 * value + 1);
}

void PutCompressedUnsignedShort(Bytes& out, std::uint32_t value) {
  if (value < 0x80) return Put8(out, 2 * value);
  Put16(out, 2 * value + 1);
}

void PutCompressedShort(Bytes& out, int value) {
  Put8(out, static_cast<std::uint32_t>(0x80 + 2 * value));
}

Bytes LinkRecord(std::uint8_t type, const Bytes& linkData1, const Bytes& linkData2) {
  Bytes out;
  const auto dataLen1 = static_cast<std::uint32_t>(kLinkHeaderSize + linkData1.size());
  Put32(out, dataLen1 + static_cast<std::uint32_t>(linkData2.size()));
  Put32(out, static_cast<std::uint32_t>(linkData2.size()));  // unpacked: no phrases
  Put32(out, kNone);  // previous and next record, linked later
  Put32(out, kNone);
  Put32(out, dataLen1);
  Put8(out, type);
  out.insert(out.end(), linkData1.begin(), linkData1.end());
  out.insert(out.end(), linkData2.begin(), linkData2.end());
  return out;
}

Record TopicHeaderRecord(const Topic& topic) {
  // All -1 until linked: no browse sequence, no non-scrolling region.
  Bytes fields(kTopicHeaderSize - kLinkHeaderSize, 0xFF);
  Bytes title(topic.title.begin(), topic.title.end());
  title.push_back(0);
  return {LinkRecord(kTopicHeader, fields, title), 0, 0, true};
}

// The paragraph's texts and the commands between them, one text before each
// command: its font at every run, jumps around their runs.
Record TextRecord(const Paragraph& paragraph) {
  Bytes commands;
  Bytes texts;
  std::string pending;
  const auto command = [&](std::uint8_t code) {
    texts.insert(texts.end(), pending.begin(), pending.end());
    texts.push_back(0);
    pending.clear();
    Put8(commands, code);
  };
  std::uint32_t characters = 1;  // the paragraph's end
  for (const Run& run : paragraph.runs) {
    command(kFontChange);
    Put16(commands, static_cast<std::uint32_t>(run.font));
    if (!run.jumpTo.empty()) {
      command(kJumpToTopic);
      Put32(commands, ContextHash(run.jumpTo));
    }
    pending = run.text;
    characters += static_cast<std::uint32_t>(run.text.size());
    if (!run.jumpTo.empty()) command(kEndOfHotspot);
  }
  command(kParagraphEnd);
  command(kEndOfCommands);

  std::uint16_t bits = kSpaceAfter;
  if (paragraph.kind == ParagraphKind::heading) bits |= kSpaceBefore;
  if (paragraph.kind == ParagraphKind::item) bits |= kLeftIndent;
  Bytes layout;
  PutCompressedLong(layout, static_cast<std::uint32_t>(texts.size()));
  PutCompressedUnsignedShort(layout, characters);
  Put8(layout, 0);     // unknown, always 0
  Put8(layout, 0x80);  // unknown, 0 biased by 0x80
  Put16(layout, 0);    // paragraph id
  Put16(layout, bits);
  if (bits & kSpaceBefore) PutCompressedShort(layout, 12);
  if (bits & kSpaceAfter)
    PutCompressedShort(layout, paragraph.kind == ParagraphKind::title ? 12 : 6);
  if (bits & kLeftIndent) PutCompressedShort(layout, 24);
  layout.insert(layout.end(), commands.begin(), commands.end());
  return {LinkRecord(kText, layout, texts), 0, characters, false};
}

// Links every record to its neighbours and each topic header to its topic's
// first paragraph and to the next topic.
void Link(std::vector<Record>& records) {
  std::uint32_t position = 0;
  for (Record& record : records) {
    record.position = position;
    position += static_cast<std::uint32_t>(record.bytes.size());
  }
  std::uint32_t topicNumber = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    Bytes& bytes = records[i].bytes;
    if (i > 0) Set32(bytes, kPrevAt, TopicPos(records[i - 1].position));
    if (i + 1 < records.size()) Set32(bytes, kNextAt, TopicPos(records[i + 1].position));
    if (!records[i].topicHeader) continue;
    std::size_t next = i + 1;
    std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    for (; next < records.size() && !records[next].topicHeader; ++next)
      size += static_cast<std::uint32_t>(records[next].bytes.size());
    Set32(bytes, kTopicSizeAt, size);
    Set32(bytes, kTopicNumberAt, topicNumber++);
    if (i + 1 < records.size()) Set32(bytes, kScrollAt, TopicPos(records[i + 1].position));
    if (next < records.size()) Set32(bytes, kNextTopicAt, TopicPos(records[next].position));
  }
}

// A topic's offset is its block's number times 0x8000 plus the characters of
// the paragraphs that start earlier in the same block.
std::vector<std::uint32_t> TopicOffsets(const std::vector<Record>& records) {
  std::vector<std::uint32_t> offsets;
  std::uint32_t block = 0;
  std::uint32_t characters = 0;
  for (const Record& record : records) {
    if (record.position / kBlockData != block) {
      block = record.position / kBlockData;
      characters = 0;
    }
    if (record.topicHeader) offsets.push_back(block * 0x8000 + characters);
    characters += record.characters;
  }
  return offsets;
}

// Each block starts with where the previous block's last record and last
// topic header lie, and where its own first record lies.
Bytes Blocks(const std::vector<Record>& records) {
  Bytes data;
  for (const Record& record : records)
    data.insert(data.end(), record.bytes.begin(), record.bytes.end());
  const std::uint32_t blocks =
      (static_cast<std::uint32_t>(data.size()) + kBlockData - 1) / kBlockData;
  data.resize(static_cast<std::size_t>(blocks) * kBlockData, 0);

  Bytes out;
  for (std::uint32_t block = 0; block < blocks; ++block) {
    std::uint32_t lastLink = kNone;
    std::uint32_t firstLink = kNone;
    std::uint32_t lastHeader = kNone;
    for (const Record& record : records) {
      const std::uint32_t at = record.position / kBlockData;
      if (at < block) lastLink = TopicPos(record.position);
      if (at < block && record.topicHeader) lastHeader = TopicPos(record.position);
      if (at == block && firstLink == kNone) firstLink = TopicPos(record.position);
    }
    Put32(out, lastLink);
    Put32(out, firstLink);
    Put32(out, lastHeader);
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(block * kBlockData);
    out.insert(out.end(), begin, begin + kBlockData);
  }
  return out;
}

}  // namespace

std::uint32_t ContextHash(std::string_view name) {
  std::uint32_t hash = 0;
  for (const char c : name) {
    std::uint32_t value = 0;
    if (c >= 'A' && c <= 'Z') value = static_cast<std::uint32_t>(c - 'A' + 17);
    if (c >= 'a' && c <= 'z') value = static_cast<std::uint32_t>(c - 'a' + 17);
    if (c >= '1' && c <= '9') value = static_cast<std::uint32_t>(c - '0');
    if (c == '0') value = 10;
    if (c == '.') value = 12;
    if (c == '_') value = 13;
    if (value != 0) hash = hash * 43 + value;
  }
  return hash;
}

TopicFile TopicFileBytes(const HelpDocument& document) {
  std::vector<Record> records;
  for (const Topic& topic : document.topics) {
    records.push_back(TopicHeaderRecord(topic));
    for (const Paragraph& paragraph : topic.paragraphs) records.push_back(TextRecord(paragraph));
  }
  Link(records);
  return {Blocks(records), TopicOffsets(records)};
}

}  // namespace resgen
