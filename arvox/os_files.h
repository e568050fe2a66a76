// What whole-file updates need from the system beyond the C++ library: an
// exclusive create, a lock between processes, the file's access rights and a
// durable rename. os_files_posix.cpp and os_files_win32.cpp hold the two forms;
// the build takes one.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "arvox/arc_error.h"

namespace arvox {

// The file that `path` names once symbolic links are followed; `path` itself
// when it names nothing yet or the system follows no links for us.
std::string ResolvedPath(const std::string& path);

// Creates the file `path` for reading and writing; fails (null, errno set,
// EEXIST among others) when anything of that name is there, a link included.
// A file that will replace `original` starts readable by its owner only.
std::FILE* CreateNewFile(const char* path, bool replacing);

// Gives `copy` the permission bits and, where the process may, the owner of
// the file `original`.
void CopyAccess(const std::string& original, std::FILE* copy);

// readOnly or readOnlyMedium when the existing file `path` may not be
// replaced, as Windows refuses to replace a read-only file.
ArcError CheckReplaceable(const std::string& path);

// The bytes that the process may still write in `folder`; false when the
// system cannot tell.
bool FreeSpace(const std::string& folder, unsigned long long& bytes);

// Writes the file's buffers through to the disk (for a durable rename).
bool FlushToDisk(std::FILE* file);

// Renames `from` over `to`. With `durable`, the folder's entries are on disk
// before and after, so that a crash leaves either file whole.
bool PutFileInPlace(const std::string& from, const std::string& to, bool durable);

// How long an update waits for another update of the same archive to end.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

// Keeps every other update of one archive out, across processes and threads,
// while held. The lock is a byte-range lock on the empty file ARCHIVE.~lock,
// taken alike by the POSIX and the Win32 form (Wine maps the one to the
// other), so the editor under Wine and a native pibrel exclude each other.
// The file is removed on release.
class ArchiveLock {
 public:
  ArchiveLock() = default;
  ~ArchiveLock();
  ArchiveLock(const ArchiveLock&) = delete;
  ArchiveLock& operator=(const ArchiveLock&) = delete;

  // Takes the lock of the archive at `path` (resolved), waiting a few seconds
  // for another update to end; archiveInUse when it does not.
  ArcError Acquire(const std::string& path);

 private:
  std::intptr_t handle_ = -1;  // a descriptor (POSIX) or a HANDLE (Win32)
  std::string name_;           // of the lock file
};

}  // namespace arvox
