// Brings an archive that another packer wrote into the form that the editor
// writes and changes: level-0 headers, members packed with -lh5- or stored
// with -lh0-.
#pragma once

#include <cstdint>
#include <string>

#include "arvox/arc_error.h"

namespace arvox {

// What a conversion did, or the member it stopped at.
struct Level0Report {
  std::uint32_t headersRewritten = 0;  // members of another level, data kept
  std::uint32_t repacked = 0;          // members unpacked and packed again
  std::uint32_t foldersLeftOut = 0;    // folder entries, which hold no file
  std::string memberAtFault;           // the name a failure is about, if any
};

// Rewrites the archive in the editor's form as one whole-file update: each
// member keeps its name (folders joined with "\"), time and bytes; -lh5-
// data is kept as it is, every other method is unpacked and packed again.
// An archive in that form already is not touched. A member whose name the
// editor's list cannot show whole is refused (nameNotListed), and so is one
// that cannot be unpacked; then nothing changes.
ArcError ConvertToLevel0(const char* archivePath, Level0Report* report);

}  // namespace arvox
