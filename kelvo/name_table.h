// The module's name table: resource names bound to numbered resources. Each
// entry is a zero-terminated name followed by the 16-bit type and the 16-bit
// id, little-endian; an empty name ends the table. One name may bind one
// resource of each type.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {

// The id that `name` (letter case aside) binds for `type`; 0 when the table
// binds none or ends early.
std::uint16_t FindNamedResource(const std::uint8_t* table, std::size_t size, const char* name,
                                std::uint16_t type);

}  // namespace kelvo
