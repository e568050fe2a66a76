#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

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
  std::string name;  // as stored
  bool written = false;
};

// Opens a file to add: only a regular file, since a pipe would never end.
ArcError OpenSource(const char* path, File& source) {
  errno = 0;
  bool other = false;
  source.Adopt(OpenRegularFile(path, other));
  if (other) return ArcError::notRegularFile;
  return source.is_open() ? ArcError::none : SystemError(errno, ArcError::fileOpen);
}

// Checks what can be checked before anything is written: a file that opens,
// under a name that extraction would write.
ArcError CheckFile(const char* path, const std::string& name) {
  if (name.empty()) return ArcError::fileOpen;
  if (!ListedWhole(name.c_str(), name.size())) return ArcError::nameNotListed;
  if (!IsSafeMemberName(name.c_str())) return ArcError::unsafeName;
  File source;
  return OpenSource(path, source);
}

// Packs the file as a new member at the position of `out`.
ArcError WriteNewMember(const char* path, const std::string& name, std::FILE* out,
                        Lh5Effort effort) {
  File source;
  if (const ArcError e = OpenSource(path, source); e != ArcError::none) return e;
  const FileStamp before = StampOf(source.get());
  const long long size = FileLength(source.get());
  if (size < 0) return ArcError::fileRead;
  if (size > 0xFFFFFFFFll) return ArcError::fileTooLarge;

  LzhHeader header;
  header.timeStamp = DosTimeOfFile(path);
  header.nameLength = static_cast<std::uint8_t>(name.size());
  std::memcpy(header.name, name.data(), header.nameLength);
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
                  std::size_t* failedIndex, Lh5Effort effort, Naming naming) {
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
    std::string name = StoredName(filePaths[i], naming == Naming::relativePath);
    if (const ArcError e = CheckFile(filePaths[i], name); e != ArcError::none) return fail(i, e);
    const auto [at, isNew] = byName.emplace(NameKey(name.c_str()), members.size());
    if (isNew) members.emplace_back();
    members[at->second].index = i;
    members[at->second].path = filePaths[i];
    members[at->second].name = std::move(name);
  }
  const auto write = [&](NewMember& added, std::FILE* out) {
    added.written = true;
    const ArcError e = WriteNewMember(added.path, added.name, out, effort);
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

ArcError AddFile(const char* archivePath, const char* filePath, Naming naming) {
  return AddFiles(archivePath, &filePath, 1, nullptr, Lh5Effort::normal, naming);
}

}  // namespace arvox
