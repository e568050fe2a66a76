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
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#endif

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

bool SameFile(int descriptor, const std::string& path) {
  struct stat held, named;
  return fstat(descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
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
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

ArcError ArchiveLock::Acquire(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    // An existing archive is locked itself, a missing one through its folder;
    // readers need no lock, since the new archive is put in place whole.
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    const std::string locked = exists ? path : FolderOf(path);
    const int descriptor =
        open(locked.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (exists ? 0 : O_DIRECTORY));
    if (descriptor < 0) {
      if (exists && errno == ENOENT) continue;  // removed in between
      return SystemError(errno, exists ? ArcError::archiveOpen : ArcError::writeFailed);
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      // The update that held the lock before may have put a new file in place.
      if (exists ? SameFile(descriptor, path) : stat(path.c_str(), &info) != 0) {
        handle_ = descriptor;
        return ArcError::none;
      }
      close(descriptor);
      continue;
    }
    const int error = errno;
    close(descriptor);
    // A file system without locks (some network ones) still takes updates,
    // only without this guard.
    if (error != EWOULDBLOCK) return ArcError::none;
    if (std::chrono::steady_clock::now() >= deadline) return ArcError::archiveInUse;
    std::this_thread::sleep_for(kLockPoll);
  }
}

#else  // ------------------------------------------------------------------- Win32

namespace {

constexpr DWORD kLockAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY;

// A lock file that no process holds any more, left when the system could not
// delete it (a power cut), is taken over, so that it never blocks an update.
// A file of that name that is not hidden and empty is not ours and is never
// opened. (Wine keeps the hidden attribute, not the temporary one.)
HANDLE TakeOverLeftover(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0 ||
      data.nFileSizeLow != 0 || data.nFileSizeHigh != 0) {
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING,
                     FILE_FLAG_DELETE_ON_CLOSE, nullptr);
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
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

ArcError ArchiveLock::Acquire(const std::string& path) {
  // Windows cannot replace a file that is held open, so the lock is a file of
  // its own beside the archive, which the system deletes when its handle is
  // closed, also when the process dies.
  const std::string name = path + ".~lock";
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    HANDLE lock = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              kLockAttributes | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const DWORD error = GetLastError();
    if (lock == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS) lock = TakeOverLeftover(name);
    if (lock != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(lock);
      return ArcError::none;
    }
    if (error == ERROR_WRITE_PROTECT) return ArcError::readOnlyMedium;
    // Access is denied to a lock file about to be deleted, which is waited
    // for, and in a folder that may not be written.
    const bool held = error == ERROR_FILE_EXISTS || error == ERROR_SHARING_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED &&
                       GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!held) return error == ERROR_ACCESS_DENIED ? ArcError::accessDenied : ArcError::writeFailed;
    if (std::chrono::steady_clock::now() >= deadline) return ArcError::archiveInUse;
    std::this_thread::sleep_for(kLockPoll);
  }
}

#endif

}  // namespace arvox
