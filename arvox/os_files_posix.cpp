// The POSIX form of the file system calls that whole-file updates need.
#include "arvox/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "arvox/unfinished_files.h"

namespace arvox {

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

}  // namespace arvox
