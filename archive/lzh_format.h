// Where the fields of an LZH member header lie, for the directory reader and
// the archive library alike. Up to the level byte the places are the same at
// every level; after it each level has its own layout.
#pragma once

#include <cstddef>
#include <string_view>

namespace archive {

// Levels 0 and 1: the bytes after the first two; level 2: the whole header's
// length (16 bits); level 3: the size of an extended header's size field.
constexpr std::size_t kLzhSizeAt = 0;
constexpr std::size_t kLzhChecksumAt = 1;  // levels 0 and 1
constexpr std::size_t kLzhMethodAt = 2;
constexpr std::size_t kLzhMethodLength = 5;
// The methods this library writes: stored, and packed in an 8 KiB window.
constexpr std::string_view kLzhStoredMethod = "-lh0-";
constexpr std::string_view kLzhLh5Method = "-lh5-";
// The method of a folder entry, and at levels 1 to 3 also of a link.
constexpr std::string_view kLzhFolderMethod = "-lhd-";
constexpr std::size_t kLzhPackedSizeAt = 7;
constexpr std::size_t kLzhOriginalSizeAt = 11;
constexpr std::size_t kLzhTimeAt = 15;      // MS-DOS time; Unix time at levels 2 and 3
constexpr std::size_t kLzhAttributeAt = 19;
constexpr std::size_t kLzhLevelAt = 20;

// Levels 0 and 1: the name and, after it, the CRC of the data.
constexpr std::size_t kLzhNameLengthAt = 21;
constexpr std::size_t kLzhNameAt = 22;

// Levels 2 and 3: the CRC of the data and the system that packed it.
constexpr std::size_t kLzhDataCrcAt = 21;
constexpr std::size_t kLzhOsAt = 23;
// Level 2: the first extended header's size; the chain follows it.
constexpr std::size_t kLzhLevel2FirstSizeAt = 24;
constexpr std::size_t kLzhLevel2FixedSize = 26;
// Level 3: the whole header's length (32 bits), then the first size.
constexpr std::size_t kLzhLevel3LengthAt = 24;
constexpr std::size_t kLzhLevel3FirstSizeAt = 28;
constexpr std::size_t kLzhLevel3FixedSize = 32;

}  // namespace archive
