// The layouts of LZH member headers of levels 1, 2 and 3, shared by the
// directory reader and the archive library: where a header ends, where its
// data ends, and the name and folder its extended headers give. Each extended
// header is a type byte, its body and the next one's size (2 bytes, at level 3
// 4 bytes); a size of 0 ends the chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace archive {

// The longest header read at any level. A level-2 header's length has 16 bits;
// longer level-1 chains and level-3 headers are not read.
constexpr std::size_t kLzhMaxHeaderLength = 0xFFFF;

// The system byte of OS-9/68k, whose packer gives level-2 header lengths two
// bytes short.
constexpr std::uint8_t kLzhOs9 = 'K';

// How many bytes the header at `data` spans, as far as the `size` bytes read
// so far tell; an answer above `size` asks for more. For a level other than 0
// to 3, the bytes that tell the level.
std::size_t LzhHeaderExtent(const std::uint8_t* data, std::size_t size);

// Grows `bytes`, the first bytes of a header as read so far, by what `read`
// gives (it reads into the buffer given and answers how many bytes it read)
// until `bytes` holds the whole header as LzhHeaderExtent tells, `read` gives
// fewer bytes than asked, or kLzhMaxHeaderLength + 1 bytes are held. Only what
// was read is kept.
void ReadWholeLzhHeader(std::vector<std::uint8_t>& bytes,
                        const std::function<std::size_t(std::uint8_t*, std::size_t)>& read);

struct LzhLayout {
  std::size_t length = 0;          // header bytes, extended headers included
  std::uint64_t packedSize = 0;    // data bytes after the whole header
  std::uint64_t originalSize = 0;
  std::string_view name;           // the stored name, without its folder
  std::string_view folder;         // parts separated by 0xFF or "/"
  std::size_t headerCrcAt = 0;     // where a level-2 or 3 header keeps its CRC, 0 for none
  int attribute = -1;              // the MS-DOS attribute of extended header 0x40
};

enum class LzhLayoutStatus {
  ok,
  truncated,  // fewer bytes than the header's own lengths announce
  broken,     // lengths that contradict each other or the fixed fields
  tooLarge,   // a header over kLzhMaxHeaderLength
  otherLevel,
};

// Reads the layout of the level-1, 2 or 3 header in the `size` bytes at `data`
// (a level-1 header's packed size counts its extended headers; `packedSize`
// here does not). The names point into `data`.
LzhLayoutStatus ReadLzhLayout(const std::uint8_t* data, std::size_t size, LzhLayout& layout);

// The member's name as the library gives it, its folder's parts and the name
// joined with "\", written into `out` (`capacity` bytes, at least 1) cut to
// fit and zero-terminated; returns the whole name's length.
std::size_t JoinLzhName(const LzhLayout& layout, char* out, std::size_t capacity);

}  // namespace archive
