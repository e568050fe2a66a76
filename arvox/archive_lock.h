// The lock that keeps every other update of one archive out, across processes
// and threads: the lock byte of the archive file itself (see FileLock), so
// that every spelling of its name and every link to it excludes the others,
// and no file beside it can be planted to lock the author out.
#pragma once

#include <string>

#include "arvox/arc_error.h"
#include "arvox/os_files.h"

namespace arvox {

class ArchiveLock {
 public:
  // Locks the archive that `path` names, waiting a few seconds for another
  // update to end (archiveInUse when it does not). With nothing at `path`
  // nothing is held; notLzhArchive for a folder, a device or a pipe.
  ArcError Acquire(const std::string& path);

  bool held() const { return file_.held(); }

  // The archive as the system names it, links followed; `path` when nothing
  // is held.
  const std::string& target() const { return file_.target(); }

  // Lets the next update in. Windows replaces no file that is open, so an
  // update lets go of the old archive before it puts the new one in place:
  // its new file, which it holds locked through the rename, keeps the others
  // out meanwhile.
  void Release() { file_.Release(); }

 private:
  FileLock file_;
};

}  // namespace arvox
