/*
 * Writes a tree that consists of one leaf page. The entries are measured first, so that a set too
 * large for the page is refused before anything is written; then come the header and the page,
 * with the entries in the order given.
 */
#include "resources/help_btree.h"

#include "resources/le_bytes.h"

namespace resgen {

namespace {

constexpr std::uint16_t kBTreeMagic = 0x293B;
constexpr std::size_t kStructureSize = 16;
constexpr std::uint32_t kLeafHeaderSize = 8;
constexpr std::uint32_t kNoPage = 0xFFFF;

}  // namespace

std::optional<std::vector<std::uint8_t>> BTreeBytes(
    const BTreeLayout& layout, const std::vector<std::vector<std::uint8_t>>& entries) {
  std::uint32_t used = kLeafHeaderSize;
  for (const auto& entry : entries) used += static_cast<std::uint32_t>(entry.size());
  // With 8-byte entries and a 2048-byte page, (2048 - 8) / 8 = 255 entries fit.
  if (used > layout.pageSize) return std::nullopt;

  std::vector<std::uint8_t> out;
  Put16(out, kBTreeMagic);
  Put16(out, layout.flags);
  Put16(out, layout.pageSize);
  std::string structure = layout.structure;
  structure.resize(kStructureSize, '\0');
  out.insert(out.end(), structure.begin(), structure.end());
  Put16(out, 0);        // must be zero
  Put16(out, 0);        // page splits
  Put16(out, 0);        // root page
  Put16(out, kNoPage);  // must be -1
  Put16(out, 1);        // pages
  Put16(out, 1);        // levels: the root is the leaf
  Put32(out, static_cast<std::uint32_t>(entries.size()));

  const std::size_t page = out.size();
  Put16(out, layout.pageSize - used);  // bytes left unused
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, kNoPage);  // previous leaf
  Put16(out, kNoPage);  // next leaf
  for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
  // Measured from the page's start, since the tree's header before it does not count towards the
  // page size.
  out.resize(page + layout.pageSize, 0);
  return out;
}

}  // namespace resgen
