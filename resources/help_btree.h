// The B+ trees of a help file: its directory and its lookup tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace resgen {

struct BTreeLayout {
  std::uint16_t flags;     // 0x0002, and 0x0400 for the directory
  std::uint16_t pageSize;  // bytes per page
  std::string structure;   // the key and value kinds, e.g. "z4": a NUL-ended name, then 4 bytes
};

inline const BTreeLayout kDirectoryTree{0x0402, 1024, "z4"};
inline const BTreeLayout kContextTree{0x0002, 2048, "L4"};
inline const BTreeLayout kTitleTree{0x0002, 2048, "Lz"};

// The tree's header and one leaf page that holds the entries (each entry's
// bytes, already in key order); nothing when they do not fit in one page.
// A single leaf is a whole tree for the engine, and our tables are small.
std::optional<std::vector<std::uint8_t>> BTreeBytes(
    const BTreeLayout& layout, const std::vector<std::vector<std::uint8_t>>& entries);

}  // namespace resgen
