#include "archive/lzh_levels.h"

#include <algorithm>

#include "archive/little_endian.h"
#include "archive/lzh_format.h"

namespace archive {
namespace {

// Level 1 after the name: the CRC of the data, the system, the first size.
constexpr std::size_t kLevel1Tail = 5;
// Bytes asked of `read` at a time, so that a header's declared length is never
// allocated before its bytes are there.
constexpr std::size_t kReadStep = 4096;

std::string_view Text(const std::uint8_t* at, std::size_t length) {
  return {reinterpret_cast<const char*>(at), length};
}

std::size_t Level1Extent(const std::uint8_t* data, std::size_t size) {
  std::size_t at = std::size_t{data[kLzhSizeAt]} + 2;
  if (at > size) return at;
  for (std::size_t next = Get16(data + at - 2); next != 0; next = Get16(data + at - 2)) {
    if (next < 3 || at + next > kLzhMaxHeaderLength) return at;
    if (at + next > size) return at + next;
    at += next;
  }
  return at;
}

std::size_t Level2Length(const std::uint8_t* data) {
  return Get16(data + kLzhSizeAt) + (data[kLzhOsAt] == kLzhOs9 ? 2u : 0u);
}

// The chain of extended headers from `at`, the first of `next` bytes, with
// size fields of `width` bytes, within `limit` bytes of the header; `end` is
// where the chain ends.
LzhLayoutStatus ReadChain(const std::uint8_t* data, std::size_t size, std::size_t at,
                          std::size_t next, std::size_t width, std::size_t limit,
                          LzhLayout& layout, std::size_t& end) {
  while (next != 0) {
    if (next < 1 + width || next > limit - at) return LzhLayoutStatus::broken;
    if (at + next > size) return LzhLayoutStatus::truncated;
    const std::uint8_t* body = data + at + 1;
    const std::size_t bodyLength = next - 1 - width;
    switch (data[at]) {
      case 0x00:
        if (bodyLength >= 2) layout.headerCrcAt = at + 1;
        break;
      case 0x01: layout.name = Text(body, bodyLength); break;
      case 0x02: layout.folder = Text(body, bodyLength); break;
      case 0x40:
        if (bodyLength >= 1) layout.attribute = body[0];
        break;
      case 0x42:  // 64-bit sizes, for members of 4 GiB and more
        if (bodyLength >= 16) {
          layout.packedSize = Get64(body);
          layout.originalSize = Get64(body + 8);
        }
        break;
      default: break;
    }
    at += next;
    next = width == 2 ? Get16(data + at - 2) : Get32(data + at - 4);
  }
  end = at;
  return LzhLayoutStatus::ok;
}

void ReadSizes(const std::uint8_t* data, LzhLayout& layout) {
  layout.packedSize = Get32(data + kLzhPackedSizeAt);
  layout.originalSize = Get32(data + kLzhOriginalSizeAt);
}

LzhLayoutStatus Level1(const std::uint8_t* data, std::size_t size, LzhLayout& layout) {
  if (size < kLzhNameAt) return LzhLayoutStatus::truncated;
  const std::size_t base = std::size_t{data[kLzhSizeAt]} + 2;
  const std::size_t nameLength = data[kLzhNameLengthAt];
  if (base < kLzhNameAt + nameLength + kLevel1Tail) return LzhLayoutStatus::broken;
  if (size < base) return LzhLayoutStatus::truncated;
  ReadSizes(data, layout);
  layout.name = Text(data + kLzhNameAt, nameLength);
  std::size_t end = 0;
  const LzhLayoutStatus s = ReadChain(data, size, base, Get16(data + base - 2), 2,
                                      kLzhMaxHeaderLength, layout, end);
  if (s != LzhLayoutStatus::ok) return s;
  // The packed size counts the extended headers.
  if (end - base > layout.packedSize) return LzhLayoutStatus::broken;
  layout.packedSize -= end - base;
  layout.length = end;
  return LzhLayoutStatus::ok;
}

// Levels 2 and 3: the whole header's length, then a chain that stays within it.
LzhLayoutStatus Level2Or3(const std::uint8_t* data, std::size_t size, std::size_t fixed,
                          std::size_t total, std::size_t firstSize, std::size_t width,
                          LzhLayout& layout) {
  if (total > kLzhMaxHeaderLength) return LzhLayoutStatus::tooLarge;
  if (total < fixed) return LzhLayoutStatus::broken;
  if (size < total) return LzhLayoutStatus::truncated;
  ReadSizes(data, layout);
  std::size_t end = 0;
  const LzhLayoutStatus s = ReadChain(data, size, fixed, firstSize, width, total, layout, end);
  layout.length = total;
  return s;
}

}  // namespace

std::size_t LzhHeaderExtent(const std::uint8_t* data, std::size_t size) {
  if (size <= kLzhLevelAt) return kLzhLevelAt + 1;
  switch (data[kLzhLevelAt]) {
    case 0: return std::size_t{data[kLzhSizeAt]} + 2;
    case 1: return Level1Extent(data, size);
    // Too long to be read: the bytes held already tell so.
    case 2: {
      if (size <= kLzhOsAt) return kLzhOsAt + 1;
      const std::size_t total = Level2Length(data);
      return total > kLzhMaxHeaderLength ? kLzhOsAt + 1 : total;
    }
    case 3: {
      if (size < kLzhLevel3FirstSizeAt) return kLzhLevel3FirstSizeAt;
      const std::uint32_t total = Get32(data + kLzhLevel3LengthAt);
      return total > kLzhMaxHeaderLength ? kLzhLevel3FirstSizeAt : total;
    }
    default: return kLzhLevelAt + 1;
  }
}

void ReadWholeLzhHeader(std::vector<std::uint8_t>& bytes,
                        const std::function<std::size_t(std::uint8_t*, std::size_t)>& read) {
  for (;;) {
    const std::size_t want =
        std::min(LzhHeaderExtent(bytes.data(), bytes.size()), kLzhMaxHeaderLength + 1);
    if (want <= bytes.size()) return;
    const std::size_t held = bytes.size();
    const std::size_t step = std::min(want - held, kReadStep);
    bytes.resize(held + step);
    const std::size_t got = read(bytes.data() + held, step);
    bytes.resize(held + got);
    if (got < step) return;
  }
}

LzhLayoutStatus ReadLzhLayout(const std::uint8_t* data, std::size_t size, LzhLayout& layout) {
  layout = LzhLayout{};
  if (size <= kLzhLevelAt) return LzhLayoutStatus::truncated;
  switch (data[kLzhLevelAt]) {
    case 1: return Level1(data, size, layout);
    case 2:
      if (size < kLzhLevel2FixedSize) return LzhLayoutStatus::truncated;
      return Level2Or3(data, size, kLzhLevel2FixedSize, Level2Length(data),
                       Get16(data + kLzhLevel2FirstSizeAt), 2, layout);
    case 3:
      if (size < kLzhLevel3FixedSize) return LzhLayoutStatus::truncated;
      return Level2Or3(data, size, kLzhLevel3FixedSize, Get32(data + kLzhLevel3LengthAt),
                       Get32(data + kLzhLevel3FirstSizeAt), 4, layout);
    default: return LzhLayoutStatus::otherLevel;
  }
}

std::size_t JoinLzhName(const LzhLayout& layout, char* out, std::size_t capacity) {
  std::size_t length = 0;
  const auto put = [&](char c) {
    if (length + 1 < capacity) out[length] = c;
    ++length;
  };
  const auto isSeparator = [](char c) {
    return static_cast<std::uint8_t>(c) == 0xFF || c == '/' || c == '\\';
  };
  // A folder part "." is the packer's start folder (`lha a ARC .` stores
  // "./art/"): left out, as lhasa does, so the name is the one extracted.
  const std::string_view folder = layout.folder;
  std::size_t part = 0;  // each part, with the separator after it or the end
  while (part < folder.size()) {
    std::size_t end = part;
    while (end < folder.size() && !isSeparator(folder[end])) ++end;
    if (folder.substr(part, end - part) != ".") {
      for (std::size_t i = part; i < end; ++i) put(folder[i]);
      put('\\');
    }
    part = end + 1;
  }
  for (char c : layout.name) put(c);
  out[std::min(length, capacity - 1)] = '\0';
  return length;
}

}  // namespace archive
