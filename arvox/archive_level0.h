// Brings an archive that another packer wrote with level-1 or level-2
// headers to level 0, the level of the archives that the editor lists and
// this library changes.
#pragma once

#include <cstdint>

#include "arvox/arc_error.h"

namespace arvox {

// Rewrites every member with a level-0 header of its fields, its packed data
// unchanged, as one whole-file update. `rewritten` (may be null) gets the
// members whose header changed; an archive that holds none is left as it is.
ArcError RewriteAtLevel0(const char* archivePath, std::uint32_t* rewritten);

}  // namespace arvox
