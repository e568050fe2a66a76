#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/path_component.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_update.h"
#include "arvox/member_name.h"
#include "arvox/os_files.h"

namespace arvox {
namespace {

// A member of the old archive and where its data lies, so that it can be
// copied once the walk has told which members go.
struct Kept {
  Member member;
  long long dataAt = 0;
};

}  // namespace

ArcError DeleteMembers(const char* archivePath, const char* const* namesOrPaths,
                       std::size_t count, std::size_t* failedIndex) {
  if (failedIndex != nullptr) *failedIndex = count;
  ArchiveUpdate update;
  if (const ArcError e = update.Begin(archivePath, false); e != ArcError::none) return e;
  std::vector<Kept> members;
  std::unordered_map<std::string, std::size_t> held;  // members of each name
  ArcError e = update.Walk([&](const Member& member) {
    const long long dataAt = PositionOf(update.walk().file());
    if (dataAt < 0) return ArcError::archiveRead;
    members.push_back({member, dataAt});
    ++held[NameKey(member.header.name)];
    return ArcError::none;
  });
  if (e != ArcError::none) return e;

  // Each text names a member by its whole name or else by its last path
  // component; a name given twice takes the first two members of that name.
  std::unordered_map<std::string, std::size_t> wanted;
  for (std::size_t i = 0; i < count; ++i) {
    std::string key = NameKey(namesOrPaths[i]);
    if (held.count(key) == 0) key = NameKey(archive::LastPathComponent(namesOrPaths[i]));
    const auto found = held.find(key);
    if (found == held.end() || ++wanted[key] > found->second) {
      if (failedIndex != nullptr) *failedIndex = i;
      return ArcError::memberNotFound;
    }
  }
  for (const Kept& kept : members) {
    const auto found = wanted.find(NameKey(kept.member.header.name));
    if (found != wanted.end() && found->second > 0) {
      --found->second;
      continue;
    }
    if (!SeekTo(update.walk().file(), kept.dataAt)) return ArcError::archiveRead;
    e = update.walk().Copy(kept.member, update.out());
    if (e != ArcError::none) return WithSystemReason(e);
  }
  return WithSystemReason(update.Commit());
}

ArcError DeleteMember(const char* archivePath, const char* nameOrPath) {
  return DeleteMembers(archivePath, &nameOrPath, 1, nullptr);
}

}  // namespace arvox
