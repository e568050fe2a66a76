// The picture button's picture: the first member of an LZH archive held in
// memory (a level-0 header, in any method the archive library reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

// The member's bytes, with its size and CRC checked; empty when the archive
// is damaged, holds no member, or uses a method the library does not read.
std::vector<std::uint8_t> UnpackFirstMember(const std::uint8_t* archive, std::size_t size);

// True when `file` is an uncompressed BMP whose header, colour table and rows
// all lie inside it, so that it can be drawn without reading past its end.
bool IsWholeBitmapFile(const std::vector<std::uint8_t>& file);

}  // namespace kelvo
