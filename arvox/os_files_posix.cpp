// The POSIX form of the file system calls that whole-file updates need.
#include "arvox/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace arvox {
namespace {

// The unfinished file's access time (see MarkUnfinished).
constexpr timespec kMark = {2145830400, 314159200};

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Makes the folder's entries durable; a file system that cannot is left be.
void SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

std::string ResolvedPath(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

// The lock byte, taken (`command` F_OFD_SETLK) or asked about (F_OFD_GETLK).
// Locks of open file descriptions, so that threads exclude each other too.
bool LockByte(int descriptor, int command, struct flock& range) {
  range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = kLockOffset;
  range.l_len = 1;
  return fcntl(descriptor, command, &range) == 0;
}

bool TakeLockByte(int descriptor) {
  struct flock range;
  return LockByte(descriptor, F_OFD_SETLK, range);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool HasMark(const struct stat& info) {
  return info.st_atim.tv_sec == kMark.tv_sec && info.st_atim.tv_nsec == kMark.tv_nsec;
}

void CopyAccess(const char* original, int descriptor) {
  struct stat info;
  if (stat(original, &info) != 0) return;
  // Only a privileged process may give a file away; the group may still be kept.
  if (fchown(descriptor, info.st_uid, info.st_gid) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // The copy stays the process's own.
  }
  fchmod(descriptor, info.st_mode & 07777);
}

}  // namespace

std::FILE* CreateNewFile(const char* path, const char* like) {
  // Its own reads (stdio reads back where it rewrites) leave its access
  // time, the mark of an unfinished file, as it is.
  const int descriptor =
      open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOATIME,
           like != nullptr ? 0600 : 0666);
  if (descriptor < 0) return nullptr;
  if (like != nullptr) CopyAccess(like, descriptor);
  std::FILE* file = fdopen(descriptor, "w+b");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    unlink(path);
    errno = error;
  }
  return file;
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

bool MakeFolder(const std::string& path, bool& made) {
  made = mkdir(path.c_str(), 0777) == 0;
  if (made || errno != EEXIST) return made;
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  errno = EEXIST;
  return false;
}

void RemoveEmptyFolder(const char* path) { rmdir(path); }

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

Placed PutFileInPlace(const std::string& from, const std::string& to, bool durable,
                      bool replace) {
  if (durable) SyncFolder(FolderOf(to));
  if (replace) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return Placed::failed;
  } else if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return Placed::taken;
    // A file system that cannot refuse in the rename refuses in the link.
    if (errno != EINVAL || link(from.c_str(), to.c_str()) != 0) {
      return errno == EEXIST ? Placed::taken : Placed::failed;
    }
    unlink(from.c_str());
  }
  if (durable) SyncFolder(FolderOf(to));
  return Placed::done;
}

bool SeekTo(std::FILE* file, long long offset) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

long long PositionOf(std::FILE* file) { return ftello(file); }

FileStamp StampOf(std::FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return {};
  const auto nanoseconds = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  return {info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

std::FILE* OpenRegularFile(const char* path, bool& other) {
  other = false;
  // A device or a pipe is not even opened where it can be told by its name:
  // the opening of some acts (a tape rewinds, a serial line is raised).
  struct stat info;
  if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
    other = true;
    errno = ENODEV;
    return nullptr;
  }
  // Without O_NONBLOCK the open itself of a pipe waits for a writer.
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    other = true;
    close(descriptor);
    errno = ENODEV;
    return nullptr;
  }
  std::FILE* file = nullptr;
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1) {
    file = fdopen(descriptor, "rb");
  }
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    errno = error;
  }
  return file;
}

bool MarkUnfinished(std::FILE* file) {
  if (!TakeLockByte(fileno(file))) {
    if (errno == EAGAIN || errno == EACCES) return false;
    // A file system without locks: the file stays unmarked, never taken for
    // a dead update's.
    return true;
  }
  const timespec times[2] = {kMark, {0, UTIME_OMIT}};
  futimens(fileno(file), times);
  return true;
}

void ClearUnfinishedMark(std::FILE* file) {
  const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
  futimens(fileno(file), times);
}

void MarkFinished(const std::string& path) {
  const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool IsLockHeld(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct flock range;
  const bool held = LockByte(descriptor, F_OFD_GETLK, range) && range.l_type != F_UNLCK;
  close(descriptor);
  return held;
}

bool HasUnfinishedMark(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && HasMark(info);
}

bool RemoveIfLeftBehind(const std::string& path) {
  const int descriptor =
      open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return false;
  // The lock first: an update marks its file only once it holds it.
  struct stat held, named;
  const bool dead = TakeLockByte(descriptor) && fstat(descriptor, &held) == 0 &&
                    S_ISREG(held.st_mode) && HasMark(held) && lstat(path.c_str(), &named) == 0 &&
                    SameFile(held, named) && unlink(path.c_str()) == 0;
  close(descriptor);
  return dead;
}

void FileLock::Release() {
  if (handle_ == -1) return;
  close(static_cast<int>(handle_));
  handle_ = -1;
}

ArcError FileLock::TryLock(const std::string& path) {
  Release();
  target_ = path;
  struct stat named;
  if (stat(path.c_str(), &named) != 0) {
    return errno == ENOENT ? ArcError::none : SystemError(errno, ArcError::archiveOpen);
  }
  // A folder, a device or a pipe is no archive, and opening some acts on them.
  if (!S_ISREG(named.st_mode)) return ArcError::notLzhArchive;
  const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ENOENT) return ArcError::archiveInUse;  // replaced meanwhile: try again
    const ArcError e = CheckReplaceable(path);
    return e != ArcError::none ? e : SystemError(error, ArcError::archiveOpen);
  }
  struct stat held;
  // A file system without locks (some network ones) still takes updates,
  // only without this guard.
  if ((!TakeLockByte(descriptor) && (errno == EAGAIN || errno == EACCES)) ||
      fstat(descriptor, &held) != 0 || !S_ISREG(held.st_mode)) {
    close(descriptor);
    return ArcError::archiveInUse;
  }
  handle_ = descriptor;
  target_ = ResolvedPath(path);
  return ArcError::none;
}

bool FileLock::IsNamedBy(const std::string& path) const {
  struct stat held, named;
  return handle_ != -1 && fstat(static_cast<int>(handle_), &held) == 0 &&
         stat(path.c_str(), &named) == 0 && SameFile(held, named);
}

}  // namespace arvox
