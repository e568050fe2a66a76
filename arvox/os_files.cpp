#include "arvox/os_files.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "arvox/unfinished_files.h"

namespace arvox {
namespace {

// How long an update waits for another update of the same archive to end.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

}  // namespace

ArcError SystemError(int error, ArcError otherwise) {
  switch (static_cast<std::errc>(error)) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted: return ArcError::accessDenied;
    case std::errc::read_only_file_system: return ArcError::readOnlyMedium;
    case std::errc::no_space_on_device: return ArcError::notEnoughSpace;
    default: return otherwise;
  }
}

#ifndef _WIN32  // ---------------------------------------------------------- POSIX

namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Removes the empty lock file `name` when no process holds it.
void RemoveIfLeft(const std::string& name) {
  const int descriptor = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return;
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_len = 1;
  struct stat info;
  if (fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type == F_UNLCK &&
      fstat(descriptor, &info) == 0 && info.st_size == 0) {
    unlink(name.c_str());
  }
  close(descriptor);
}

// Makes the folder's entries durable; a file system that cannot is left be.
void SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

std::FILE* CreateNewFile(const char* path, bool replacing) {
  const int descriptor = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              replacing ? 0600 : 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "w+b");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    unlink(path);
    errno = error;
  }
  return file;
}

void CopyAccess(const std::string& original, std::FILE* copy) {
  struct stat info;
  if (stat(original.c_str(), &info) != 0) return;
  const int descriptor = fileno(copy);
  // Only a privileged process may give a file away; the group may still be kept.
  if (fchown(descriptor, info.st_uid, info.st_gid) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // The copy stays the process's own.
  }
  fchmod(descriptor, info.st_mode & 07777);
}

ArcError CheckReplaceable(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return ArcError::none;
  // No write bit at all means read-only to everyone, a privileged process too.
  if ((info.st_mode & 0222) == 0) return ArcError::readOnly;
  if (access(path.c_str(), W_OK) != 0) {
    return errno == EROFS ? ArcError::readOnlyMedium : ArcError::readOnly;
  }
  return ArcError::none;
}

bool FreeSpace(const std::string& folder, unsigned long long& bytes) {
  struct statvfs info;
  if (statvfs(folder.c_str(), &info) != 0) return false;
  bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  return true;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool PutFileInPlace(const std::string& from, const std::string& to, bool durable) {
  if (durable) SyncFolder(FolderOf(to));
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  if (durable) SyncFolder(FolderOf(to));
  return true;
}

ArchiveLock::~ArchiveLock() {
  if (handle_ < 0) return;
  // Removed while still held: an update waiting on it finds it no longer
  // named and takes a new one.
  RemoveUnfinished(&name_);
  close(static_cast<int>(handle_));
}

ArcError ArchiveLock::Acquire(const std::string& path) {
  name_ = path + ".~lock";
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;; std::this_thread::sleep_for(kLockPoll)) {
    if (std::chrono::steady_clock::now() >= deadline) return ArcError::archiveInUse;
    const int descriptor = open(name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      const int error = errno;
      struct stat info;
      const bool there = lstat(name_.c_str(), &info) == 0;
      // Another user's lock file is held, or left by a process that died and
      // then removed, so that it never blocks; a link there is no lock file.
      if (error == EACCES && there) RemoveIfLeft(name_);
      if ((error == EACCES && there) || error == ELOOP) continue;
      return SystemError(error, ArcError::writeFailed);
    }
    // Locks of open file descriptions, so that threads exclude each other too.
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    if (fcntl(descriptor, F_OFD_SETLK, &range) != 0) {
      const int error = errno;
      close(descriptor);
      if (error == EAGAIN || error == EACCES) continue;
      // A file system without locks (some network ones) still takes updates,
      // only without this guard.
      return ArcError::none;
    }
    // The update that held it may have removed it since; a file that is not
    // empty is no lock file and is never removed.
    struct stat held, named;
    if (fstat(descriptor, &held) == 0 && lstat(name_.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino && S_ISREG(held.st_mode) &&
        held.st_size == 0) {
      handle_ = descriptor;
      TrackUnfinished(&name_);
      return ArcError::none;
    }
    close(descriptor);
  }
}

#else  // ------------------------------------------------------------------- Win32

namespace {

// Whether the lock file held by `lock` is still the one that `name` names,
// and empty, as no file of someone else's is.
bool IsNamedLockFile(HANDLE lock, const std::string& name) {
  const HANDLE named =
      CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION held, found;
  const bool same = GetFileInformationByHandle(lock, &held) &&
                    GetFileInformationByHandle(named, &found) &&
                    held.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
                    held.nFileIndexHigh == found.nFileIndexHigh &&
                    held.nFileIndexLow == found.nFileIndexLow && held.nFileSizeHigh == 0 &&
                    held.nFileSizeLow == 0 &&
                    (held.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  CloseHandle(named);
  return same;
}

}  // namespace

std::string ResolvedPath(const std::string& path) { return path; }

std::FILE* CreateNewFile(const char* path, bool) {
  const int descriptor =
      _open(path, _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "w+b");
  if (file == nullptr) {
    _close(descriptor);
    _unlink(path);
  }
  return file;
}

// The new file takes the folder's inherited rights, as files that Windows
// programs save do.
void CopyAccess(const std::string&, std::FILE*) {}

ArcError CheckReplaceable(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0
             ? ArcError::readOnly
             : ArcError::none;
}

// The folder itself, not its drive's root as the C++ library asks, so that a
// disk mounted in a folder is seen.
bool FreeSpace(const std::string& folder, unsigned long long& bytes) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return false;
  bytes = available.QuadPart;
  return true;
}

bool FlushToDisk(std::FILE* file) {
  return std::fflush(file) == 0 &&
         FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
}

bool PutFileInPlace(const std::string& from, const std::string& to, bool durable) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  return MoveFileExA(from.c_str(), to.c_str(), flags) != 0;
}

ArchiveLock::~ArchiveLock() {
  if (handle_ == -1) return;
  // Deleted while still held: an update waiting on it finds it no longer
  // named and takes a new one.
  RemoveUnfinished(&name_);
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

ArcError ArchiveLock::Acquire(const std::string& path) {
  name_ = path + ".~lock";
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;; std::this_thread::sleep_for(kLockPoll)) {
    if (std::chrono::steady_clock::now() >= deadline) return ArcError::archiveInUse;
    const HANDLE lock = CreateFileA(
        name_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_WRITE_PROTECT) return ArcError::readOnlyMedium;
      // Access is denied to a lock file about to be deleted, which is waited
      // for, and in a folder that may not be written.
      const bool there = GetFileAttributesA(name_.c_str()) != INVALID_FILE_ATTRIBUTES;
      if ((error == ERROR_ACCESS_DENIED && there) || error == ERROR_SHARING_VIOLATION) continue;
      return error == ERROR_ACCESS_DENIED ? ArcError::accessDenied : ArcError::writeFailed;
    }
    OVERLAPPED first = {};
    if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
      if (IsNamedLockFile(lock, name_)) {
        handle_ = reinterpret_cast<std::intptr_t>(lock);
        TrackUnfinished(&name_);
        return ArcError::none;
      }
    }
    CloseHandle(lock);
  }
}

#endif

}  // namespace arvox
