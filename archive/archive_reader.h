// Lists what a baggage file holds straight from the disk: the member headers of
// an LZH archive one by one, or a single graphics file as one entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>

#include "archive/lzh_format.h"

namespace archive {

// Bytes read at the start of every entry.
constexpr std::size_t kHeaderBlockSize = 60;
// A name holds at most 99 characters and its terminating zero.
constexpr std::size_t kEntryNameSize = 100;
// Name bytes that the block can hold: bytes 22 to 59.
constexpr std::size_t kMaxBlockNameLength = kHeaderBlockSize - kLzhNameAt;

// One reported entry; valid only while the callback runs.
struct ArchiveEntry {
  std::uint8_t header[kHeaderBlockSize];  // the block as read
  std::uint32_t size;                     // bytes the entry occupies in the file
  std::uint32_t offset;                   // where the entry begins in the file
  char name[kEntryNameSize];              // upper-cased, zero-terminated
};

// Called once per reported entry; 0 lets the walk go on, any other value stops
// it after this entry.
using ArchiveEntryCallback = std::uint16_t (*)(const std::uint8_t* header,
                                               std::uint32_t size,
                                               std::uint32_t offset,
                                               const char* name,
                                               std::uint32_t context);

// Walks the file at `path`. `filter` is a selection text, or nullptr for none;
// `context` reaches every call of `callback` unchanged.
//
// A name length byte above 38 takes the 38 name bytes the block holds; a path
// longer than 99 characters is cut to its first 99. Every header is read in the
// level-0 layout, which also walks level-1 headers correctly. A block cut short
// by the end of the file ends the walk unless it holds a whole member header,
// which is reported with the rest of the block zero-filled.
void EnumArchive(const char* path, const char* filter,
                 ArchiveEntryCallback callback, std::uint32_t context);

// The same walk of `file`, open already, whose entry (when it holds no
// archive) is named `path`: for callers that made sure what they opened is a
// regular file, which a second opening of the path might no longer meet.
void EnumArchive(std::istream& file, const char* path, const char* filter,
                 ArchiveEntryCallback callback, std::uint32_t context);

}  // namespace archive
