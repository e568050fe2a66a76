// The Win32 form of the file system calls that whole-file updates need.
#include "arvox/os_files.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "arvox/unfinished_files.h"

namespace arvox {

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

}  // namespace arvox
