// Archives of many small members for the benchmarks, written straight through
// the archive library's header writer: writing the members as files first
// costs more under Wine than the dialog being measured.
#pragma once

#include <string>

namespace bench {

// Writes a level-0 archive of `members` stored members named over the
// alphabet (one letter takes a 26th of them) and the seven kinds, in a
// shuffled order. False when the file cannot be written.
bool WriteBigArchive(const std::string& path, int members);

}  // namespace bench
