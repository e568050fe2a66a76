// The walk of level-1, 2 and 3 headers over any bytes, as the directory
// reader and the library take it: the header is read whole in steps, its
// layout stays within the bytes read, and the joined name within its area.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/lzh_levels.h"
#include "arvox/lzh_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Read as a file would give it, in pieces of any size.
  std::vector<std::uint8_t> bytes(data, data + std::min<std::size_t>(size, 1));
  std::size_t at = bytes.size();
  archive::ReadWholeLzhHeader(bytes, [&](std::uint8_t* out, std::size_t wanted) {
    const std::size_t got = std::min(wanted, size - at);
    std::memcpy(out, data + at, got);
    at += got;
    return got;
  });
  if (bytes.size() > archive::kLzhMaxHeaderLength + 1 || bytes.size() != at) std::abort();
  if (std::memcmp(bytes.data(), data, bytes.size()) != 0) std::abort();

  archive::LzhLayout layout;
  if (archive::ReadLzhLayout(bytes.data(), bytes.size(), layout) != archive::LzhLayoutStatus::ok) {
    return 0;
  }
  if (layout.length > bytes.size() || layout.length > archive::kLzhMaxHeaderLength) std::abort();
  const auto* first = reinterpret_cast<const char*>(bytes.data());
  for (std::string_view text : {layout.name, layout.folder}) {
    if (!text.empty() && (text.data() < first || text.data() + text.size() > first + layout.length))
      std::abort();
  }
  if (layout.headerCrcAt != 0 && layout.headerCrcAt + 2 > layout.length) std::abort();

  // Cut to the reader's area, the name is the start of the whole one.
  char whole[2 * archive::kLzhMaxHeaderLength + 2];
  char cut[100];
  const std::size_t length = archive::JoinLzhName(layout, whole, sizeof whole);
  if (archive::JoinLzhName(layout, cut, sizeof cut) != length || length >= sizeof whole) {
    std::abort();
  }
  if (std::strlen(cut) != std::min(length, sizeof cut - 1) ||
      std::strncmp(cut, whole, sizeof cut - 1) != 0) {
    // A name may hold a zero byte of its own; then only the prefix counts.
    if (std::memchr(whole, 0, length) == nullptr) std::abort();
  }

  // The library takes the same layout.
  arvox::LzhHeader header;
  std::size_t parsed = 0;
  if (arvox::ParseAnyLevelHeader(bytes.data(), bytes.size(), header, parsed) ==
          arvox::HeaderStatus::ok &&
      parsed != layout.length) {
    std::abort();
  }
  return 0;
}
