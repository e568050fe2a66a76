#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "arvox/archive_ops.h"
#include "arvox/archive_update.h"
#include "arvox/archive_walk.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/os_files.h"
#include "arvox/replacing_file.h"
#include "arvox/unfinished_files.h"

namespace arvox {
namespace {

namespace fs = std::filesystem;

// A member to be written and the file it goes to.
struct Wanted {
  std::size_t index = 0;  // of the name in the caller's list
  std::string target;
  bool found = false;
  LzhHeader header;
  long long dataAt = 0;
  bool replacing = false;  // a file of the target's name was there
  std::filesystem::file_status status;  // of the target, links not followed
};

// Files made at their targets, where nothing was: tracked as unfinished, and
// so removed on failure and on interruption, until kept. Writing beside the
// target and renaming it into place cost a second entry in the folder and a
// rename for each member, a third of the time of extracting many small ones.
// The folders made for them go on failure and on interruption too.
class NewFiles {
 public:
  // Makes the folders of `target` past its first `from` bytes (the folder
  // extracted into) that are not there; false, with errno set, when one
  // cannot be made.
  bool MakeFolders(const std::string& target, std::size_t from) {
    for (std::size_t end = target.find_first_of("\\/", from); end != std::string::npos;
         end = target.find_first_of("\\/", end + 1)) {
      std::string folder = target.substr(0, end);
      if (there_.contains(folder)) continue;
      bool made = false;
      if (!made_.MakeFolder(folder, made)) return false;
      there_.insert(std::move(folder));
    }
    return true;
  }

  // Null, with errno set, when `target` cannot be made or is there by now.
  // The file holds the lock byte and carries the mark of unfinished files
  // until it is whole, as an update's new file does, so that what a killed
  // extraction cut short is told from a file of the author's and from one
  // that another extraction is still writing.
  std::FILE* Create(const std::string& target) {
    std::FILE* file = made_.Create(target);
    if (file != nullptr) MarkUnfinished(file);
    return file;
  }

  void Keep() { made_.Keep(); }

 private:
  UnfinishedGroup made_;
  std::unordered_set<std::string> there_;  // folders made or found
};

// Names the member in `failed` (may be null).
void Blame(const LzhHeader& header, FailedMember* failed) {
  if (failed == nullptr) return;
  failed->name = header.name;
  failed->method = header.method;
}

// Writes member `w` to `out`; a member that cannot be read is named in `failed`.
ArcError Unpack(ArchiveWalk& walk, const Wanted& w, std::FILE* out, FailedMember* failed) {
  if (!SeekTo(walk.file(), w.dataAt)) return ArcError::archiveRead;
  FileSink sink(out);
  const ArcError e = UnpackMember(walk.file(), w.header, &sink);
  if (e != ArcError::none) Blame(w.header, failed);
  return e;
}

// Writes member `w` to a new file at its target, in its folders, made as
// needed; `appeared` when a file has taken the target since it was looked
// at, which is then to be replaced as a whole.
ArcError WriteNewFile(ArchiveWalk& walk, const Wanted& w, std::size_t prefixLength,
                      NewFiles& made, FailedMember* failed, bool& appeared) {
  errno = 0;
  if (!made.MakeFolders(w.target, prefixLength)) return SystemError(errno, ArcError::writeFailed);
  File out;
  out.Adopt(made.Create(w.target));
  if (!out.is_open()) {
    appeared = errno == EEXIST;
    return appeared ? ArcError::none : SystemError(errno, ArcError::writeFailed);
  }
  if (const ArcError e = Unpack(walk, w, out.get(), failed); e != ArcError::none) return e;
  errno = 0;
  if (std::fflush(out.get()) != 0 || std::ferror(out.get()) ||
      (ClearUnfinishedMark(out.get()), !out.Close())) {
    return SystemError(errno, ArcError::writeFailed);
  }
  return ArcError::none;
}

// Looks once at each target, links not followed: most are new files, with
// nothing to check. With `keepExisting`, the first whose target is a file to
// keep: anything but a folder or what a killed extraction left (the mark of
// unfinished files without the lock), which is no file of the author's.
const Wanted* LookAtTargets(std::vector<Wanted>& wanted, std::size_t prefixLength,
                            bool keepExisting) {
  for (Wanted& w : wanted) {
    if (!IsSafeMemberName(w.target.c_str() + prefixLength)) continue;
    std::error_code error;
    w.status = fs::symlink_status(w.target, error);
    if (!keepExisting || !fs::exists(w.status) || fs::is_directory(w.status)) continue;
    if (!fs::is_regular_file(w.status) || !HasUnfinishedMark(w.target) || IsLockHeld(w.target))
      return &w;
  }
  return nullptr;
}

// Whether the folder has room for `bytes`; a folder whose space cannot be
// told is left to the writes to find out.
bool HasRoom(const std::string& folder, unsigned long long bytes) {
  unsigned long long available = 0;
  return !FreeSpace(folder.empty() ? "." : folder, available) || bytes <= available;
}

}  // namespace

ArcError ExtractMembers(const char* archivePath, const char* const* memberNames,
                        std::size_t count, const char* folder, std::size_t* failedIndex,
                        FailedMember* failed, const ExtractOptions& options) {
  if (failedIndex != nullptr) *failedIndex = count;
  const auto fail = [&](std::size_t index, ArcError error) {
    if (failedIndex != nullptr) *failedIndex = index;
    return WithSystemReason(error);
  };
  const auto refuseUnsafe = [&] {
    std::size_t i = 0;
    while (i < count && IsSafeMemberName(memberNames[i])) ++i;
    return i < count ? fail(i, ArcError::unsafeName) : ArcError::none;
  };
  std::string prefix = folder != nullptr ? folder : "";
  if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  // Names asked for that could leave the folder are refused before the
  // archive is read, unless the files take the names stored, which are
  // checked once the archive told them (alike, letter case and separators
  // aside).
  if (!options.storedNames) {
    if (const ArcError e = refuseUnsafe(); e != ArcError::none) return e;
  }
  // One file per name, letter case aside, as the archive matches names.
  std::vector<Wanted> wanted;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < count; ++i) {
    if (byName.emplace(NameKey(memberNames[i]), wanted.size()).second) {
      Wanted& w = wanted.emplace_back();
      w.index = i;
      w.target = prefix + LocalPath(memberNames[i]);
    }
  }

  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  const ArcError walked = walk.ForEach([&](const Member& member) {
    const auto found = byName.find(NameKey(member.header.name));
    if (found == byName.end() || wanted[found->second].found) return ArcError::none;
    Wanted& w = wanted[found->second];
    w.found = true;
    w.header = member.header;
    w.dataAt = walk.DataOffset();
    if (options.storedNames) w.target = prefix + LocalPath(member.header.name);
    return ArcError::none;
  });
  if (walked != ArcError::none) return walked;
  if (const Wanted* kept = LookAtTargets(wanted, prefix.size(), options.keepExisting)) {
    if (failed != nullptr) *failed = {kept->found ? kept->header.name : memberNames[kept->index], ""};
    return fail(kept->index, ArcError::fileExists);
  }
  if (options.storedNames) {
    if (const ArcError e = refuseUnsafe(); e != ArcError::none) return e;
  }
  // Everything that can be told before a byte is written, so that a failure
  // writes no file: each member there in a method read, no folder or
  // read-only file in the way, room for all.
  unsigned long long bytes = 0;
  for (Wanted& w : wanted) {
    if (!w.found) return fail(w.index, ArcError::memberNotFound);
    if (!CanUnpack(w.header)) {
      Blame(w.header, failed);
      return fail(w.index, ArcError::methodUnsupported);
    }
    std::error_code error;
    const fs::file_status target = fs::is_symlink(w.status) ? fs::status(w.target, error) : w.status;
    if (fs::is_directory(target)) return fail(w.index, ArcError::replaceFailed);
    w.replacing = fs::exists(target);
    if (w.replacing) {
      if (const ArcError e = CheckReplaceable(w.target); e != ArcError::none) return fail(w.index, e);
    }
    bytes += w.header.originalSize;
  }
  if (!HasRoom(prefix, bytes)) return ArcError::notEnoughSpace;

  // A file that replaces another is written beside it and put in place only
  // when every member is written; a new one is written in place.
  NewFiles made;
  std::deque<ReplacingFile> files;
  std::vector<std::size_t> replaced;  // the index in `wanted` of each of `files`
  std::sort(wanted.begin(), wanted.end(),
            [](const Wanted& a, const Wanted& b) { return a.dataAt < b.dataAt; });
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const Wanted& w = wanted[i];
    if (!w.replacing) {
      bool appeared = false;
      const ArcError e = WriteNewFile(walk, w, prefix.size(), made, failed, appeared);
      if (e != ArcError::none) return fail(w.index, e);
      if (!appeared) continue;
    }
    ReplacingFile& out = files.emplace_back();
    replaced.push_back(i);
    if (const ArcError e = out.Begin(w.target, false); e != ArcError::none) return fail(w.index, e);
    if (const ArcError e = Unpack(walk, w, out.get(), failed); e != ArcError::none) return fail(w.index, e);
    if (const ArcError e = out.Finish(); e != ArcError::none) return fail(w.index, e);
  }
  walk.Close();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const ArcError e = files[i].PutInPlace(); e != ArcError::none) {
      return fail(wanted[replaced[i]].index, e);
    }
  }
  made.Keep();
  return ArcError::none;
}

ArcError ExtractMember(const char* archivePath, const char* memberName, const char* folder) {
  return ExtractMembers(archivePath, &memberName, 1, folder, nullptr);
}

std::string MemberMethod(const char* archivePath, const char* memberName) {
  std::string method;
  ArchiveWalk walk;
  if (walk.Open(archivePath) != ArcError::none) return method;
  const std::string key = NameKey(memberName);
  walk.ForEach([&](const Member& member) {
    if (NameKey(member.header.name) != key) return ArcError::none;
    method = member.header.method;
    return ArcError::memberNotFound;  // found: ends the walk
  });
  return method;
}

ArcError TestArchive(const char* archivePath, std::uint32_t* memberCount,
                     FailedMember* failed) {
  if (memberCount != nullptr) *memberCount = 0;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  return walk.ForEach([&](const Member& member) {
    const ArcError e = UnpackMember(walk.file(), member.header, nullptr);
    if (e != ArcError::none) Blame(member.header, failed);
    if (e == ArcError::none && memberCount != nullptr) ++*memberCount;
    return e;
  });
}

}  // namespace arvox
