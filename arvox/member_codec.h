// Member data in and out of its method: unpacked from any method the codec
// reads, packed as -lh5- or stored as -lh0-.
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

// Whether the member's method is one this library unpacks (a folder entry
// included).
bool CanUnpack(const LzhHeader& header);

// A folder entry (-lhd-), which holds no data.
bool IsFolderEntry(const LzhHeader& header);

// The same for packed data that `in` gives, e.g. from memory:
// methodUnsupported for a method not read, dataCorrupt, crcMismatch, or
// archiveRead when `in` fails.
ArcError UnpackMemberData(ByteSource& in, const LzhHeader& header, ByteSink* out);

// Writes the `size` bytes of `source` (positioned at its start) to `out` at
// its position, packed with -lh5-, or stored when packing does not make them
// smaller; sets the method, the sizes and the CRC in `header`.
ArcError PackMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                    LzhHeader& header, Lh5Effort effort);

}  // namespace arvox
