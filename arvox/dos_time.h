// MS-DOS time stamps, as level-0 headers store a file's modification time.
#pragma once

#include <cstdint>

namespace arvox {

// The file's modification time in local time, as MS-DOS packs it (date in the
// high word); the present time when the file's cannot be read.
std::uint32_t DosTimeOfFile(const char* path);

// A Unix time (seconds since 1970, UTC) in local time, as MS-DOS packs it.
std::uint32_t DosTimeOfUnixTime(std::int64_t seconds);

}  // namespace arvox
