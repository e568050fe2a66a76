#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/path_component.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_update.h"
#include "arvox/dos_time.h"
#include "arvox/member_name.h"
#include "arvox/member_writer.h"
#include "arvox/os_files.h"

namespace arvox {
namespace {

// One member to be written: the last file given for its name.
struct NewMember {
  std::size_t index = 0;  // of the file in the caller's list
  const char* path = nullptr;
  bool written = false;
};

// Checks what can be checked before anything is written: only a regular
// file (a pipe would never end), under a name that extraction would write.
ArcError CheckFile(const char* path) {
  const char* name = archive::LastPathComponent(path);
  const std::size_t nameLength = std::strlen(name);
  if (nameLength == 0) return ArcError::fileOpen;
  if (!ListedWhole(name, nameLength)) return ArcError::nameNotListed;
  if (!IsSafeMemberName(name)) return ArcError::unsafeName;
  errno = 0;
  bool other = false;
  File source;
  source.Adopt(OpenRegularFile(path, other));
  if (other) return ArcError::notRegularFile;
  return source.is_open() ? ArcError::none : SystemError(errno, ArcError::fileOpen);
}

// Packs the file as a new member at the position of `out`.
ArcError WriteNewMember(const char* path, std::FILE* out, Lh5Effort effort) {
  bool other = false;
  File source;
  source.Adopt(OpenRegularFile(path, other));
  if (other) return ArcError::notRegularFile;
  if (!source.is_open()) return ArcError::fileOpen;
  const FileStamp before = StampOf(source.get());
  const long long size = FileLength(source.get());
  if (size < 0) return ArcError::fileRead;
  if (size > 0xFFFFFFFFll) return ArcError::fileTooLarge;

  LzhHeader header;
  const char* name = archive::LastPathComponent(path);
  header.timeStamp = DosTimeOfFile(path);
  header.nameLength = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(header.name, name, header.nameLength);
  if (const ArcError e = WriteMember(source.get(), static_cast<std::uint32_t>(size), header, out,
                                     effort);
      e != ArcError::none) {
    return e;
  }
  // A file that told a size other than its length, as those of /proc do, or
  // that was written while it was read: its bytes may be of two versions.
  if (std::fgetc(source.get()) != EOF || StampOf(source.get()) != before) {
    return ArcError::fileChanged;
  }
  return ArcError::none;
}

}  // namespace

ArcError AddFiles(const char* archivePath, const char* const* filePaths, std::size_t count,
                  std::size_t* failedIndex, Lh5Effort effort) {
  if (failedIndex != nullptr) *failedIndex = count;  // the archive, unless a file is at fault
  const auto fail = [&](std::size_t index, ArcError error) {
    if (failedIndex != nullptr) *failedIndex = index;
    return WithSystemReason(error);
  };
  // Members in the order of their names' first appearance; a later file of a
  // name replaces an earlier one, as adding them one by one would.
  std::vector<NewMember> members;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < count; ++i) {
    if (const ArcError e = CheckFile(filePaths[i]); e != ArcError::none) return fail(i, e);
    const auto [at, isNew] =
        byName.emplace(NameKey(archive::LastPathComponent(filePaths[i])), members.size());
    if (isNew) members.emplace_back();
    members[at->second].index = i;
    members[at->second].path = filePaths[i];
  }
  const auto write = [&](NewMember& added, std::FILE* out) {
    added.written = true;
    const ArcError e = WriteNewMember(added.path, out, effort);
    return e == ArcError::none ? e : fail(added.index, e);
  };
  bool madeNew = false;
  const auto addOnce = [&](ArchiveUpdate& update) {
    if (const ArcError e = update.Begin(archivePath, true); e != ArcError::none) return e;
    madeNew = !update.existed();
    const ArcError walked = update.Walk([&](const Member& member) {
      const auto found = byName.find(NameKey(member.header.name));
      if (found == byName.end()) return WithSystemReason(update.walk().Copy(member, update.out()));
      // The file takes the place of the first member of its name; later ones
      // of that name go, so that the name is left only once.
      NewMember& replacing = members[found->second];
      return replacing.written ? ArcError::none : write(replacing, update.out());
    });
    if (walked != ArcError::none) return walked;
    for (NewMember& added : members) {
      if (added.written) continue;
      if (const ArcError e = write(added, update.out()); e != ArcError::none) return e;
    }
    return WithSystemReason(update.Commit());
  };
  {
    ArchiveUpdate update;
    const ArcError e = addOnce(update);
    if (e != ArcError::archiveInUse || !madeNew) return e;
  }
  // Another update made the archive while this one made it too: this one
  // then adds to that.
  for (NewMember& added : members) added.written = false;
  ArchiveUpdate update;
  return addOnce(update);
}

ArcError AddFile(const char* archivePath, const char* filePath) {
  return AddFiles(archivePath, &filePath, 1, nullptr);
}

}  // namespace arvox
