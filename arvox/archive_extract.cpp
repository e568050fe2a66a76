#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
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

// A member to be written. For a call of 100,000 members these records are
// most of what an extraction holds, so each keeps only what unpacking needs;
// names are kept once each in the buffers of `Records`, and a target is
// made from its name whenever it is looked at.
struct Wanted {
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  std::size_t index = 0;  // of the name in the caller's list
  std::size_t key = 0;  // where the name's key starts in Records::keys
  std::size_t stored = kNotFound;  // where the stored name starts in Records::stored
  long long dataAt = 0;
  std::uint32_t packedSize = 0;
  std::uint32_t originalSize = 0;
  std::uint16_t crc = 0;
  char method[6] = {};
  bool replacing = false;  // a file of the target's name was there
  fs::file_type type = fs::file_type::none;  // of the target, links not followed

  bool found() const { return stored != kNotFound; }
};

// The members wanted, one per name (letter case and separators aside), in
// the order first named, and what they are found by.
struct Records {
  const char* const* names = nullptr;  // the caller's
  std::string prefix;  // the folder extracted into, with a separator
  bool storedNames = false;
  std::vector<Wanted> wanted;
  std::string keys;  // NameKey of each wanted name, each followed by a NUL
  std::vector<std::size_t> byKey;  // places in `wanted`, in the order of their keys
  std::string stored;  // the stored name of each member found, each followed by a NUL

  const char* StoredName(const Wanted& w) const { return stored.c_str() + w.stored; }
  const char* NameOf(const Wanted& w) const {
    return w.found() ? StoredName(w) : names[w.index];
  }
  std::string TargetOf(const Wanted& w) const {
    return prefix + LocalPath(storedNames && w.found() ? StoredName(w) : names[w.index]);
  }
  // The member's header, as far as unpacking and reports need it.
  LzhHeader HeaderOf(const Wanted& w) const {
    LzhHeader header;
    std::memcpy(header.method, w.method, sizeof header.method);
    header.packedSize = w.packedSize;
    header.originalSize = w.originalSize;
    header.crc = w.crc;
    const std::string_view name = NameOf(w);
    header.nameLength = static_cast<std::uint8_t>(name.copy(header.name, kMaxMemberNameLength));
    return header;
  }
};

// Wants the `count` names, the first of each key; keys, records and the
// order by key are each sized once.
void WantNames(Records& r, std::size_t count) {
  std::vector<std::size_t> keyAt(count);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i) bytes += std::strlen(r.names[i]) + 1;
  r.keys.reserve(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    keyAt[i] = r.keys.size();
    r.keys += NameKey(r.names[i]);
    r.keys += '\0';
  }
  const auto keyOf = [&](std::size_t at) { return std::string_view(r.keys.c_str() + at); };
  const auto before = [&](std::size_t a, std::size_t b) {
    return keyOf(keyAt[a]) < keyOf(keyAt[b]);
  };
  const auto same = [&](std::size_t a, std::size_t b) {
    return keyOf(keyAt[a]) == keyOf(keyAt[b]);
  };
  std::vector<std::size_t> firsts(count);
  for (std::size_t i = 0; i < count; ++i) firsts[i] = i;
  std::stable_sort(firsts.begin(), firsts.end(), before);
  firsts.erase(std::unique(firsts.begin(), firsts.end(), same), firsts.end());
  std::vector<bool> first(count);
  for (const std::size_t i : firsts) first[i] = true;
  r.wanted.reserve(firsts.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!first[i]) continue;
    Wanted& w = r.wanted.emplace_back();
    w.index = i;
    w.key = keyAt[i];
  }
  r.byKey.resize(r.wanted.size());
  for (std::size_t p = 0; p < r.byKey.size(); ++p) r.byKey[p] = p;
  std::sort(r.byKey.begin(), r.byKey.end(), [&](std::size_t a, std::size_t b) {
    return keyOf(r.wanted[a].key) < keyOf(r.wanted[b].key);
  });
}

// The record of the name whose key is `key`; null when none is wanted.
Wanted* FindWanted(Records& r, std::string_view key) {
  const auto at = std::lower_bound(r.byKey.begin(), r.byKey.end(), key,
                                   [&](std::size_t p, std::string_view k) {
                                     return std::string_view(r.keys.c_str() + r.wanted[p].key) < k;
                                   });
  if (at == r.byKey.end()) return nullptr;
  Wanted& w = r.wanted[*at];
  return std::string_view(r.keys.c_str() + w.key) == key ? &w : nullptr;
}

// Files made at their targets, where nothing was: tracked as unfinished, and
// so removed on failure and on interruption, until kept. Writing beside the
// target and renaming it into place cost a second entry in the folder and a
// rename for each member, a third of the time of extracting many small ones.
// The folders made for them go on failure and on interruption too.
class NewFiles {
 public:
  // Room for `files` new files whose paths take `bytes`.
  NewFiles(std::size_t files, std::size_t bytes) { made_.Reserve(files, bytes); }

  // Makes the folders of `target` past its first `from` bytes (the folder
  // extracted into) that are not there; false, with errno set, when one
  // cannot be made.
  bool MakeFolders(const std::string& target, std::size_t from) {
    for (std::size_t end = target.find_first_of("\\/", from); end != std::string::npos;
         end = target.find_first_of("\\/", end + 1)) {
      std::string folder = target.substr(0, end);
      if (there_.contains(folder)) continue;
      if (!made_.MakeFolder(folder)) return false;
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
ArcError Unpack(ArchiveWalk& walk, const Records& r, const Wanted& w, std::FILE* out,
                FailedMember* failed) {
  if (!SeekTo(walk.file(), w.dataAt)) return ArcError::archiveRead;
  FileSink sink(out);
  const LzhHeader header = r.HeaderOf(w);
  const ArcError e = UnpackMember(walk.file(), header, &sink);
  if (e != ArcError::none) Blame(header, failed);
  return e;
}

// Writes member `w` to a new file at `target`, in its folders, made as
// needed; `appeared` when a file has taken the target since it was looked
// at, which is then to be replaced as a whole.
ArcError WriteNewFile(ArchiveWalk& walk, const Records& r, const Wanted& w,
                      const std::string& target, NewFiles& made, FailedMember* failed,
                      bool& appeared) {
  errno = 0;
  if (!made.MakeFolders(target, r.prefix.size())) return SystemError(errno, ArcError::writeFailed);
  File out;
  out.Adopt(made.Create(target));
  if (!out.is_open()) {
    appeared = errno == EEXIST;
    return appeared ? ArcError::none : SystemError(errno, ArcError::writeFailed);
  }
  if (const ArcError e = Unpack(walk, r, w, out.get(), failed); e != ArcError::none) return e;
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
const Wanted* LookAtTargets(Records& r, bool keepExisting) {
  for (Wanted& w : r.wanted) {
    const std::string target = r.TargetOf(w);
    if (!IsSafeMemberName(target.c_str() + r.prefix.size())) continue;
    std::error_code error;
    w.type = fs::symlink_status(target, error).type();
    const fs::file_status status(w.type);
    if (!keepExisting || !fs::exists(status) || fs::is_directory(status)) continue;
    if (!fs::is_regular_file(status) || !HasUnfinishedMark(target) || IsLockHeld(target))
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
  Records r;
  r.names = memberNames;
  r.storedNames = options.storedNames;
  r.prefix = folder != nullptr ? folder : "";
  if (!r.prefix.empty() && r.prefix.back() != '/' && r.prefix.back() != '\\') r.prefix += '/';
  // Names asked for that could leave the folder are refused before the
  // archive is read, unless the files take the names stored, which are
  // checked once the archive told them (alike, letter case and separators
  // aside).
  if (!options.storedNames) {
    if (const ArcError e = refuseUnsafe(); e != ArcError::none) return e;
  }
  // One file per name, letter case aside, as the archive matches names.
  WantNames(r, count);
  // A stored name is as long as the name asked for, its key.
  r.stored.reserve(r.keys.size());

  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  const ArcError walked = walk.ForEach([&](const Member& member) {
    Wanted* w = FindWanted(r, NameKey(member.header.name));
    if (w == nullptr || w->found()) return ArcError::none;
    w->stored = r.stored.size();
    r.stored.append(member.header.name, std::strlen(member.header.name) + 1);
    w->dataAt = walk.DataOffset();
    w->packedSize = member.header.packedSize;
    w->originalSize = member.header.originalSize;
    w->crc = member.header.crc;
    std::memcpy(w->method, member.header.method, sizeof w->method);
    return ArcError::none;
  });
  if (walked != ArcError::none) return walked;
  if (const Wanted* kept = LookAtTargets(r, options.keepExisting)) {
    if (failed != nullptr) *failed = {r.NameOf(*kept), ""};
    return fail(kept->index, ArcError::fileExists);
  }
  if (options.storedNames) {
    if (const ArcError e = refuseUnsafe(); e != ArcError::none) return e;
  }
  // Everything that can be told before a byte is written, so that a failure
  // writes no file: each member there in a method read, no folder or
  // read-only file in the way, room for all.
  unsigned long long bytes = 0;
  std::size_t newFiles = 0, targetBytes = 0;
  for (Wanted& w : r.wanted) {
    if (!w.found()) return fail(w.index, ArcError::memberNotFound);
    if (const LzhHeader header = r.HeaderOf(w); !CanUnpack(header)) {
      Blame(header, failed);
      return fail(w.index, ArcError::methodUnsupported);
    }
    const std::string target = r.TargetOf(w);
    std::error_code error;
    const fs::file_type type =
        w.type == fs::file_type::symlink ? fs::status(target, error).type() : w.type;
    if (type == fs::file_type::directory) return fail(w.index, ArcError::replaceFailed);
    w.replacing = fs::exists(fs::file_status(type));
    if (w.replacing) {
      if (const ArcError e = CheckReplaceable(target); e != ArcError::none) return fail(w.index, e);
    } else {
      ++newFiles;
      targetBytes += target.size();
    }
    bytes += w.originalSize;
  }
  if (!HasRoom(r.prefix, bytes)) return ArcError::notEnoughSpace;

  // A file that replaces another is written beside it and put in place only
  // when every member is written; a new one is written in place.
  NewFiles made(newFiles, targetBytes);
  std::deque<ReplacingFile> files;
  std::vector<std::size_t> replaced;  // the index in `wanted` of each of `files`
  std::sort(r.wanted.begin(), r.wanted.end(),
            [](const Wanted& a, const Wanted& b) { return a.dataAt < b.dataAt; });
  for (std::size_t i = 0; i < r.wanted.size(); ++i) {
    const Wanted& w = r.wanted[i];
    const std::string target = r.TargetOf(w);
    if (!w.replacing) {
      bool appeared = false;
      const ArcError e = WriteNewFile(walk, r, w, target, made, failed, appeared);
      if (e != ArcError::none) return fail(w.index, e);
      if (!appeared) continue;
    }
    ReplacingFile& out = files.emplace_back();
    replaced.push_back(i);
    if (const ArcError e = out.Begin(target, false); e != ArcError::none) return fail(w.index, e);
    if (const ArcError e = Unpack(walk, r, w, out.get(), failed); e != ArcError::none)
      return fail(w.index, e);
    if (const ArcError e = out.Finish(); e != ArcError::none) return fail(w.index, e);
  }
  walk.Close();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const ArcError e = files[i].PutInPlace(); e != ArcError::none) {
      return fail(r.wanted[replaced[i]].index, e);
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
