// Member data in and out of its method: -lh5- packed, or -lh0- stored.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arvox/arc_error.h"
#include "arvox/byte_stream.h"
#include "arvox/codec/lh5.h"
#include "arvox/lzh_header.h"

namespace arvox {

// Unpacks the member whose data starts at the position of `archive` into
// `out` (null: only checked) and checks its CRC. A folder entry (-lhd-) holds
// no data.
ArcError UnpackMember(std::FILE* archive, const LzhHeader& header, ByteSink* out);

// Writes the `size` bytes of `source` (positioned at its start) to `out` at
// its position, packed with -lh5-, or stored when packing does not make them
// smaller; sets the method, the sizes and the CRC in `header`.
ArcError PackMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                    LzhHeader& header, Lh5Effort effort);

}  // namespace arvox
