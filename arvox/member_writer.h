// A member written into a new archive: its level-0 header, then its data
// packed, then the header again with the sizes and the CRC that only the
// packing tells.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arvox/arc_error.h"
#include "arvox/codec/lh5.h"
#include "arvox/lzh_header.h"

namespace arvox {

// Writes the `size` bytes of `source` (positioned at its start) at the end of
// `out` as a member under `header`'s name, time and attribute, packed with
// -lh5- at `effort` or stored with -lh0- when packing does not pay; `header`
// gets the method, the sizes and the CRC.
ArcError WriteMember(std::FILE* source, std::uint32_t size, LzhHeader& header, std::FILE* out,
                     Lh5Effort effort);

}  // namespace arvox
