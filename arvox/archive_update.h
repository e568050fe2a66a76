// One whole-file update of an archive: other updates are kept out from the
// reading of the archive to the putting in place of the new one, which is
// written beside the old one with its access rights and replaces it durably,
// only when complete.
#pragma once

#include <cstdio>
#include <functional>

#include "arvox/arc_error.h"
#include "arvox/archive_walk.h"
#include "arvox/archive_lock.h"
#include "arvox/replacing_file.h"

namespace arvox {

class ArchiveUpdate {
 public:
  // Locks the archive at `path` (the file itself, which a link points to),
  // refuses a read-only one and creates the new file. A missing archive is
  // archiveOpen unless `mayCreate`.
  ArcError Begin(const char* path, bool mayCreate);

  // Whether there was an archive to update; when there was none, Commit
  // gives archiveInUse if another update has made one meanwhile.
  bool existed() const { return existed_; }

  // Calls `visit` on each member of the old archive (none when there was
  // none), with the walk at the member's data; then checks that the file ends
  // at the archive's end.
  ArcError Walk(const std::function<ArcError(const Member&)>& visit);

  ArchiveWalk& walk() { return walk_; }
  std::FILE* out() const { return out_.get(); }

  // Ends the new archive and puts it in place of the old one.
  ArcError Commit();

 private:
  ArchiveLock lock_;
  ArchiveWalk walk_;
  ReplacingFile out_;
  bool existed_ = false;
};

// `error`, or for a failed write the reason the system gave, where the author
// can act on it (permission, read-only medium, full disk).
ArcError WithSystemReason(ArcError error);

}  // namespace arvox
