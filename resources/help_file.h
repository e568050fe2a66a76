// A Windows 3.1 help file (.HLP), written from a help document.
//
// The file is a small file system: a 16-byte header (magic 0x00035F3F, where
// the directory starts, -1 for no free block, the file's size), then internal
// files, each a 9-byte header (space reserved, space used, flags 4) and its
// bytes. The directory is itself an internal file: a B+ tree of names and
// header offsets, in the byte order of the names. A B+ tree is a 38-byte header
// (magic 0x293B, flags, page size, a 16-byte text naming its key and value
// kinds, root page, page count, levels, entry count) and pages of that size; a
// leaf page starts with its unused bytes, its entry count and its neighbours.
// The internal files written here:
//
//   |SYSTEM    version 3.1 (1.21), uncompressed, then records: the title (1),
//              the contents topic (3), the main window's caption (6, 90 bytes)
//   |FONT      the face names (32 bytes each) and 11-byte font descriptors:
//              attributes, size in half points, family, face, colours
//   |TOPIC     the topics in 4096-byte blocks, each a 12-byte header and the
//              records; a record (TOPICLINK) is its sizes, its neighbours and
//              its type: a topic header (2: title, next topic, first
//              paragraph) or a paragraph (0x20: its layout, the commands that
//              set fonts, jumps and the paragraph's end, and its texts)
//   |CONTEXT   B+ tree of the context names' hashes and their topic offsets
//   |CTXOMAP   the numbers programs ask for (HELP_CONTEXT) and their topic offsets
//   |TTLBTREE  B+ tree of topic offsets and titles
//
// A record's place (TOPICPOS) is its block's number times 0x4000 plus its
// byte in the block; a topic's offset (TOPICOFFSET) is its block's number
// times 0x8000 plus the characters of the paragraphs before it in the block.
//
// The facts come from public descriptions of the format: "helpfile.txt"
// (M. Winterhoff), which comes with helpdeco, and the reader in Wine's help
// engine, winhlp32, which was read for what it expects, not copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/help_document.h"

namespace resgen {

struct HelpFileResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty when written; else why the document does not fit
};

HelpFileResult HelpFileBytes(const HelpDocument& document);

}  // namespace resgen
