#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "arvox/archive_ops.h"
#include "arvox/archive_update.h"
#include "arvox/archive_walk.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/os_files.h"
#include "arvox/replacing_file.h"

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
};

// Whether the folder has room for `bytes`; a folder whose space cannot be
// told is left to the writes to find out.
bool HasRoom(const std::string& folder, unsigned long long bytes) {
  unsigned long long available = 0;
  return !FreeSpace(folder.empty() ? "." : folder, available) || bytes <= available;
}

// Names the member in `failed` (may be null).
void Blame(const LzhHeader& header, FailedMember* failed) {
  if (failed == nullptr) return;
  failed->name = header.name;
  failed->method = header.method;
}

}  // namespace

ArcError ExtractMembers(const char* archivePath, const char* const* memberNames,
                        std::size_t count, const char* folder, std::size_t* failedIndex,
                        FailedMember* failed) {
  if (failedIndex != nullptr) *failedIndex = count;
  const auto fail = [&](std::size_t index, ArcError error) {
    if (failedIndex != nullptr) *failedIndex = index;
    return WithSystemReason(error);
  };
  std::string prefix = folder != nullptr ? folder : "";
  if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  // One file per name, letter case aside, as the archive matches names.
  std::vector<Wanted> wanted;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsSafeMemberName(memberNames[i])) return fail(i, ArcError::unsafeName);
    if (byName.emplace(NameKey(memberNames[i]), wanted.size()).second) {
      Wanted& w = wanted.emplace_back();
      w.index = i;
      w.target = prefix + memberNames[i];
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
    w.dataAt = PositionOf(walk.file());
    return w.dataAt < 0 ? ArcError::archiveRead : ArcError::none;
  });
  if (walked != ArcError::none) return walked;
  // Everything that can be told before a byte is written, so that a failure
  // writes no file: each member there in a method read, no folder or
  // read-only file in the way, room for all.
  unsigned long long bytes = 0;
  for (const Wanted& w : wanted) {
    if (!w.found) return fail(w.index, ArcError::memberNotFound);
    if (!CanUnpack(w.header)) {
      Blame(w.header, failed);
      return fail(w.index, ArcError::methodUnsupported);
    }
    std::error_code error;
    if (fs::is_directory(w.target, error)) return fail(w.index, ArcError::replaceFailed);
    if (const ArcError e = CheckReplaceable(w.target); e != ArcError::none) return fail(w.index, e);
    bytes += w.header.originalSize;
  }
  if (!HasRoom(prefix, bytes)) return ArcError::notEnoughSpace;

  std::deque<ReplacingFile> files;
  std::sort(wanted.begin(), wanted.end(),
            [](const Wanted& a, const Wanted& b) { return a.dataAt < b.dataAt; });
  for (const Wanted& w : wanted) {
    ReplacingFile& out = files.emplace_back();
    if (const ArcError e = out.Begin(w.target, false); e != ArcError::none) return fail(w.index, e);
    FileSink sink(out.get());
    if (!SeekTo(walk.file(), w.dataAt)) return ArcError::archiveRead;
    if (const ArcError e = UnpackMember(walk.file(), w.header, &sink); e != ArcError::none) {
      Blame(w.header, failed);
      return fail(w.index, e);
    }
    if (const ArcError e = out.Finish(); e != ArcError::none) return fail(w.index, e);
  }
  walk.Close();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const ArcError e = files[i].PutInPlace(); e != ArcError::none) {
      return fail(wanted[i].index, e);
    }
  }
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
