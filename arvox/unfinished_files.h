// The files that an update leaves only when it is cut short: the new files
// not yet put in place. An interrupted process removes them before it ends.
#pragma once

#include <string>

#include "arvox/os_files.h"

namespace arvox {

// Keeps `path` (which must outlive the entry) among the files to remove.
void TrackUnfinished(const std::string* path);

// Renames the tracked file `from` to `to` as PutFileInPlace does and, once
// done, forgets it. Renames and removals are serialised, so that a removal
// never meets a name that another process has taken since.
Placed PutUnfinishedInPlace(const std::string* from, const std::string& to, bool durable,
                            bool replace);

// Forgets the tracked file `path`, which stays.
void ForgetUnfinished(const std::string* path);

// Removes the tracked file `path` and forgets it.
void RemoveUnfinished(const std::string* path);

// Removes every tracked file, for a process about to end on a signal; nothing
// may be renamed or removed through this registry afterwards.
void RemoveUnfinishedFiles();

}  // namespace arvox
