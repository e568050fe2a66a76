// The kind of graphics file a member name or a path denotes, by its extension.
#pragma once

#include <cstdint>
#include <string_view>

namespace archive {

// 0 unknown, 1 JPG, 2 PAL, 3 SEG, 4 MSK, 5 BMP, 6 SHG: the text after the last
// "." of the whole zero-terminated name, compared without regard to case.
uint16_t FileKind(const char* name);

constexpr uint16_t kFileKindCount = 7;

// Whether the text from the last "." of the whole zero-terminated name to its
// end is `extension` (given with its dot, ".LZH"), letter case aside.
bool HasExtension(const char* name, const char* extension);

// The label word of a kind ("unknown", "photo", ... "hypergraphic"); kinds
// outside 0..6 are unknown.
std::string_view FileKindLabel(uint16_t kind);

}  // namespace archive
