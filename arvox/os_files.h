// What whole-file updates need from the system beyond the C++ library: an
// exclusive create that keeps the replaced file's access rights, locks between
// processes, 64-bit file positions, the marks of unfinished files and a
// durable rename. os_files_posix.cpp and os_files_win32.cpp hold the two
// forms; the build takes one.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "arvox/arc_error.h"

namespace arvox {

// How long an update waits for another update of the same archive to end.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

// The byte that updates lock in the files they hold: far beyond any data, as
// locks on Windows keep other readers out of the bytes they cover. Both forms
// lock this byte, and Wine maps its locks onto POSIX ones, so that the editor
// under Wine and a native pibrel see each other's.
constexpr long long kLockOffset = 0x7FFFFFFF00000000ll;

// Creates the file `path` for reading and writing; fails (null, errno set,
// EEXIST among others) when anything of that name is there, a link included.
// With `like`, the file it is to replace, it takes that file's access rights:
// on POSIX its mode and, where the process may, its owner and group (starting
// readable by its owner only); on Windows its security descriptor and
// attributes.
std::FILE* CreateNewFile(const char* path, const char* like);

// readOnly or readOnlyMedium when the existing file `path` may not be
// replaced, as Windows refuses to replace a read-only file.
ArcError CheckReplaceable(const std::string& path);

// The bytes that the process may still write in `folder`; false when the
// system cannot tell.
bool FreeSpace(const std::string& folder, unsigned long long& bytes);

// Makes the folder `path` (its parent must be there): true, `made` set, when
// it made one, true when a folder is there already, false with errno set
// otherwise (a file in the way among others).
bool MakeFolder(const std::string& path, bool& made);

// Removes the folder `path` if it is empty.
void RemoveEmptyFolder(const char* path);

// Writes the file's buffers through to the disk (for a durable rename).
bool FlushToDisk(std::FILE* file);

enum class Placed { done, taken, failed };

// Renames `from` to `to`: over the file there with `replace`, otherwise only
// while nothing has that name (taken when something has). With `durable`,
// the folder's entries are on disk before and after, so that a crash leaves
// either file whole.
Placed PutFileInPlace(const std::string& from, const std::string& to, bool durable,
                      bool replace);

// Positions in files of any size; long, which std::fseek takes, is 32 bits
// wide on Windows.
bool SeekTo(std::FILE* file, long long offset);
long long PositionOf(std::FILE* file);

// What changes when a file is written: its size and its times of change
// (the content's and, where the system keeps one, the file's).
struct FileStamp {
  long long size = -1;
  long long modified = 0;
  long long changed = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the open `file`; size -1 when the system cannot tell.
FileStamp StampOf(std::FILE* file);

// Opens `path` for reading when it is a regular file on a disk. A folder, a
// pipe or a device is refused and never waited on: both forms look at what
// they opened, as a name checked before could be replaced meanwhile, and Wine
// shows Unix pipes and devices by name as files; the POSIX form opens without
// blocking, and not at all what its name shows to be no regular file. Null
// with errno set, `other` true when something other than a regular file is
// there.
std::FILE* OpenRegularFile(const char* path, bool& other);

// A new file while it is written holds the lock byte and carries a mark that
// no author's file has: the access time 2037-12-31 00:00:00.3141592 UTC,
// which writes keep, and reads too where access times are kept "relatime"
// (the default: a time past the last change is left), and which
// MarkFinished replaces once the file is in place. A file with the mark and
// without the lock was left by an update that died. MarkUnfinished is false
// while another process holds the lock byte (one that checks the file): then
// nothing is marked yet.
bool MarkUnfinished(std::FILE* file);
void MarkFinished(const std::string& path);

// Takes the mark off a file written at its own name (an extraction's new
// file, marked by MarkUnfinished) once it is whole, before it is closed and
// so lets go of the lock byte.
void ClearUnfinishedMark(std::FILE* file);

// Whether another process, or another open of the file, holds the lock byte
// of the file at `path`.
bool IsLockHeld(const std::string& path);

// Whether the file at `path` carries the mark of an unfinished file.
bool HasUnfinishedMark(const std::string& path);

// Removes `path` when it is a regular file that an update left when it died
// (the mark without the lock); true when it did.
bool RemoveIfLeftBehind(const std::string& path);

// An open file whose lock byte this process holds, for as long as it is held.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // One try at the regular file `path`: none and held() when its lock byte is
  // taken; none and not held() when nothing is at `path`; archiveInUse when
  // another holds it; notLzhArchive for a folder, a device or a pipe; readOnly,
  // accessDenied or archiveOpen when it cannot be opened.
  ArcError TryLock(const std::string& path);

  // Whether `path` still leads to the file held.
  bool IsNamedBy(const std::string& path) const;

  bool held() const { return handle_ != -1; }

  // The file held as the system names it, links followed (on Windows in the
  // letter case stored on the disk); the path tried when nothing is held.
  const std::string& target() const { return target_; }

  void Release();

 private:
  std::intptr_t handle_ = -1;  // a descriptor (POSIX) or a HANDLE (Win32)
  std::string target_;
};

}  // namespace arvox
