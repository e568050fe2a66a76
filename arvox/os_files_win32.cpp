// The Win32 form of the file system calls that whole-file updates need.
#include "arvox/os_files.h"

#include <windows.h>
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace arvox {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The unfinished file's access time (see MarkUnfinished), in 100 ns since
// 1601; Wine keeps it to the 100 ns as the POSIX form's nanoseconds.
constexpr ULONGLONG kMark = 137903040003141592ull;

HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

bool TakeLockByte(HANDLE file) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(kLockOffset);
  at.OffsetHigh = static_cast<DWORD>(kLockOffset >> 32);
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

bool HasMark(const FILETIME& accessed) {
  return (static_cast<ULONGLONG>(accessed.dwHighDateTime) << 32 | accessed.dwLowDateTime) == kMark;
}

bool SameFile(HANDLE held, const std::string& path) {
  const HANDLE named = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a, b;
  const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

// The path of the open `file` with links followed and in the letter case on
// the disk; `otherwise` where the system cannot tell.
std::string FinalPath(HANDLE file, const std::string& otherwise) {
  char path[MAX_PATH * 4];
  const DWORD length =
      GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= sizeof path) return otherwise;
  std::string final(path, length);
  // "\\?\C:\..." and "\\?\UNC\server\..." as the A functions and the
  // author's messages spell them.
  if (final.starts_with("\\\\?\\UNC\\")) return "\\\\" + final.substr(8);
  if (final.starts_with("\\\\?\\") && final.size() > 5 && final[5] == ':') return final.substr(4);
  return final;
}

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine makes a new file's security its Unix mode, and gives the group the
// owner's rights (less the umask) whenever the owner named is the process's
// own user: its own 0600 archive came out 0640 or 0660. Named for another,
// as Wine names another user's files (the file is the process's all the
// same, and Wine keeps no owner beside the mode), the rights stay the
// owner's alone. The descriptor, with the entries naming the process's user
// and the owner given to the anonymous user; `descriptor` itself when it
// names the process's user nowhere or cannot be rewritten. Wine leaves the
// group out of the descriptors it reads: the group of the new file gets no
// rights, never more than the old one's.
PSECURITY_DESCRIPTOR ForWineMode(PSECURITY_DESCRIPTOR descriptor, PACL access) {
  if (access == nullptr) return descriptor;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return descriptor;
  alignas(TOKEN_USER) unsigned char user[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)];
  DWORD size = 0;
  const bool known = GetTokenInformation(token, TokenUser, user, sizeof user, &size) != 0;
  CloseHandle(token);
  if (!known) return descriptor;
  const PSID self = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;
  alignas(SID) unsigned char anonymous[SECURITY_MAX_SID_SIZE];
  DWORD anonymousSize = sizeof anonymous;
  if (!CreateWellKnownSid(WinAnonymousSid, nullptr, anonymous, &anonymousSize)) return descriptor;
  DWORD aclSize = sizeof(ACL);
  bool namesSelf = false;
  for (DWORD i = 0; i < access->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* entry = nullptr;  // a denying entry has the same layout
    if (!GetAce(access, i, reinterpret_cast<void**>(&entry))) return descriptor;
    const BYTE type = entry->Header.AceType;
    if (type != ACCESS_ALLOWED_ACE_TYPE && type != ACCESS_DENIED_ACE_TYPE) return descriptor;
    namesSelf = namesSelf || EqualSid(&entry->SidStart, self);
    aclSize += entry->Header.AceSize + anonymousSize;
  }
  if (!namesSelf) return descriptor;
  std::vector<unsigned char> aclBytes(aclSize);
  const PACL acl = reinterpret_cast<PACL>(aclBytes.data());
  if (!InitializeAcl(acl, aclSize, ACL_REVISION)) return descriptor;
  for (DWORD i = 0; i < access->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* entry = nullptr;
    GetAce(access, i, reinterpret_cast<void**>(&entry));
    const PSID named = EqualSid(&entry->SidStart, self) ? PSID(anonymous) : PSID(&entry->SidStart);
    const BOOL added =
        entry->Header.AceType == ACCESS_ALLOWED_ACE_TYPE
            ? AddAccessAllowedAceEx(acl, ACL_REVISION, entry->Header.AceFlags, entry->Mask, named)
            : AddAccessDeniedAceEx(acl, ACL_REVISION, entry->Header.AceFlags, entry->Mask, named);
    if (!added) return descriptor;
  }
  SECURITY_DESCRIPTOR absolute;
  DWORD length = 0;
  if (!InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorOwner(&absolute, anonymous, FALSE) ||
      !SetSecurityDescriptorDacl(&absolute, TRUE, acl, FALSE) ||
      (MakeSelfRelativeSD(&absolute, nullptr, &length), length == 0)) {
    return descriptor;
  }
  const PSECURITY_DESCRIPTOR relative = LocalAlloc(LMEM_FIXED, length);
  if (relative == nullptr || !MakeSelfRelativeSD(&absolute, relative, &length)) {
    LocalFree(relative);
    return descriptor;
  }
  LocalFree(descriptor);
  return relative;
}

// The security that a file replacing `like` is to have: its owner (where the
// process may give it, see CreateNewFile) and its access list, with the right
// to run taken out (an archive is never run; Wine reads every readable mode as
// runnable, and would make the new file executable). Null when there is none
// to copy. Freed with LocalFree.
PSECURITY_DESCRIPTOR SecurityOf(const char* like, bool withOwner) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL access = nullptr;
  const SECURITY_INFORMATION wanted =
      DACL_SECURITY_INFORMATION | (withOwner ? OWNER_SECURITY_INFORMATION : 0);
  if (GetNamedSecurityInfoA(like, SE_FILE_OBJECT, wanted, nullptr, nullptr, &access, nullptr,
                            &descriptor) != ERROR_SUCCESS) {
    return nullptr;
  }
  for (DWORD i = 0; access != nullptr && i < access->AceCount; ++i) {
    ACE_HEADER* entry = nullptr;
    if (GetAce(access, i, reinterpret_cast<void**>(&entry)) &&
        entry->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      reinterpret_cast<ACCESS_ALLOWED_ACE*>(entry)->Mask &= ~(FILE_EXECUTE | GENERIC_EXECUTE);
    }
  }
  return withOwner && UnderWine() ? ForWineMode(descriptor, access) : descriptor;
}

HANDLE CreateLike(const char* path, const char* like, bool withOwner) {
  SECURITY_ATTRIBUTES security = {sizeof security, nullptr, FALSE};
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (like != nullptr) {
    security.lpSecurityDescriptor = SecurityOf(like, withOwner);
    const DWORD old = GetFileAttributesA(like);
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (old != INVALID_FILE_ATTRIBUTES && (old & kKept) != 0) attributes = old & kKept;
  }
  const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, kShareAll, &security,
                                  CREATE_NEW, attributes, nullptr);
  const DWORD error = GetLastError();
  LocalFree(security.lpSecurityDescriptor);
  SetLastError(error);
  return file;
}

}  // namespace

std::FILE* CreateNewFile(const char* path, const char* like) {
  // Giving the file another's owner takes a privilege; without it the file
  // is the process's own, with the old file's access list.
  HANDLE file = CreateLike(path, like, true);
  if (file == INVALID_HANDLE_VALUE && like != nullptr && GetLastError() == ERROR_INVALID_OWNER) {
    file = CreateLike(path, like, false);
  }
  if (file == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  std::FILE* stream = descriptor < 0 ? nullptr : _fdopen(descriptor, "w+b");
  if (stream == nullptr) {
    if (descriptor < 0) {
      CloseHandle(file);
    } else {
      _close(descriptor);
    }
    DeleteFileA(path);
    errno = EIO;
  }
  return stream;
}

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

bool MakeFolder(const std::string& path, bool& made) {
  made = CreateDirectoryA(path.c_str(), nullptr) != 0;
  if (made) return true;
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return true;
  errno = error == ERROR_ALREADY_EXISTS ? EEXIST : ErrnoOf(error);
  return false;
}

void RemoveEmptyFolder(const char* path) { RemoveDirectoryA(path); }

bool FlushToDisk(std::FILE* file) {
  return std::fflush(file) == 0 && FlushFileBuffers(HandleOf(file)) != 0;
}

Placed PutFileInPlace(const std::string& from, const std::string& to, bool durable,
                      bool replace) {
  const DWORD through = durable ? MOVEFILE_WRITE_THROUGH : 0;
  if (replace) {
    // Windows replaces no file that is open: another update that tries its
    // lock, or a reader, has it open for a moment.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | through)) {
      const DWORD error = GetLastError();
      if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
          std::chrono::steady_clock::now() >= deadline) {
        return Placed::failed;
      }
      std::this_thread::sleep_for(kLockPoll);
    }
    return Placed::done;
  }
  // A new link refuses an existing name in one step, which Wine's rename
  // checks apart from renaming.
  if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) {
    DeleteFileA(from.c_str());
    return Placed::done;
  }
  DWORD error = GetLastError();
  // A file system without links (FAT) renames, refusing an existing name.
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
    if (MoveFileExA(from.c_str(), to.c_str(), through)) return Placed::done;
    error = GetLastError();
  }
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placed::taken
                                                                     : Placed::failed;
}

bool SeekTo(std::FILE* file, long long offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

long long PositionOf(std::FILE* file) { return _ftelli64(file); }

FileStamp StampOf(std::FILE* file) {
  const HANDLE handle = HandleOf(file);
  FILE_BASIC_INFO times;
  LARGE_INTEGER size;
  if (std::fflush(file) != 0 || !GetFileSizeEx(handle, &size) ||
      !GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times)) {
    return {};
  }
  return {size.QuadPart, times.LastWriteTime.QuadPart, times.ChangeTime.QuadPart};
}

std::FILE* OpenRegularFile(const char* path, bool& other) {
  other = false;
  // Opening a pipe or a device waits for nothing here (Wine opens Unix pipes
  // without blocking); reading it might, so it is looked at first.
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    // Windows opens no folder.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      other = true;
      errno = ENODEV;
    }
    return nullptr;
  }
  const HANDLE handle = HandleOf(file);
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    other = true;
    std::fclose(file);
    errno = ENODEV;
    return nullptr;
  }
  return file;
}

bool MarkUnfinished(std::FILE* file) {
  if (!TakeLockByte(HandleOf(file))) {
    // A file system without locks: the file stays unmarked, never taken for
    // a dead update's.
    return GetLastError() != ERROR_LOCK_VIOLATION;
  }
  const FILETIME mark = {static_cast<DWORD>(kMark), static_cast<DWORD>(kMark >> 32)};
  SetFileTime(HandleOf(file), nullptr, &mark, nullptr);
  return true;
}

void ClearUnfinishedMark(std::FILE* file) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  SetFileTime(HandleOf(file), nullptr, &now, nullptr);
}

void MarkFinished(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  SetFileTime(file, nullptr, &now, nullptr);
  CloseHandle(file);
}

bool IsLockHeld(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool held = !TakeLockByte(file) && GetLastError() == ERROR_LOCK_VIOLATION;
  CloseHandle(file);
  return held;
}

bool HasUnfinishedMark(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA info;
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info) &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
         HasMark(info.ftLastAccessTime);
}

bool RemoveIfLeftBehind(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | DELETE, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The lock first: an update marks its file only once it holds it. The file
  // is deleted through this handle, so it is the one that was checked.
  BY_HANDLE_FILE_INFORMATION info;
  FILE_DISPOSITION_INFO gone = {TRUE};
  const bool dead =
      TakeLockByte(file) && GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
      HasMark(info.ftLastAccessTime) &&
      SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
  CloseHandle(file);
  return dead;
}

void FileLock::Release() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

ArcError FileLock::TryLock(const std::string& path) {
  Release();
  target_ = path;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return ArcError::none;
    if (error == ERROR_ACCESS_DENIED) return ArcError::accessDenied;
    // Wine tells no attributes of Unix pipes and devices; the open does.
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return ArcError::notLzhArchive;
  }
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Replaced meanwhile, or opened by a program that shares nothing: again.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_SHARING_VIOLATION) {
      return ArcError::archiveInUse;
    }
    return error == ERROR_ACCESS_DENIED ? ArcError::accessDenied : ArcError::archiveOpen;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return ArcError::notLzhArchive;
  }
  if (!TakeLockByte(file)) {
    CloseHandle(file);
    return ArcError::archiveInUse;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  target_ = FinalPath(file, path);
  return ArcError::none;
}

bool FileLock::IsNamedBy(const std::string& path) const {
  return handle_ != -1 && SameFile(reinterpret_cast<HANDLE>(handle_), path);
}

}  // namespace arvox
