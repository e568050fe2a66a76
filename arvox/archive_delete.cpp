#include <string>
#include <unordered_map>
#include <vector>

#include "archive/path_component.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_update.h"
#include "arvox/member_name.h"

namespace arvox {

// Two walks, so that memory does not grow with the archive: the first counts
// the members of the names asked for, the second copies all others.
ArcError DeleteMembers(const char* archivePath, const char* const* namesOrPaths,
                       std::size_t count, std::size_t* failedIndex) {
  if (failedIndex != nullptr) *failedIndex = count;
  ArchiveUpdate update;
  if (const ArcError e = update.Begin(archivePath, false); e != ArcError::none) return e;
  std::unordered_map<std::string, std::size_t> held;  // members of each name asked for
  for (std::size_t i = 0; i < count; ++i) {
    held.emplace(NameKey(namesOrPaths[i]), 0);
    held.emplace(NameKey(archive::LastPathComponent(namesOrPaths[i])), 0);
  }
  ArcError e = update.Walk([&](const Member& member) {
    const auto found = held.find(NameKey(member.header.name));
    if (found != held.end()) ++found->second;
    return ArcError::none;
  });
  if (e != ArcError::none) return e;

  // Each text names a member by its whole name or else by its last path
  // component; a name given twice takes the first two members of that name.
  std::unordered_map<std::string, std::size_t> wanted;
  for (std::size_t i = 0; i < count; ++i) {
    std::string key = NameKey(namesOrPaths[i]);
    if (held[key] == 0) key = NameKey(archive::LastPathComponent(namesOrPaths[i]));
    if (++wanted[key] > held[key]) {
      if (failedIndex != nullptr) *failedIndex = i;
      return ArcError::memberNotFound;
    }
  }
  update.walk().Rewind();
  e = update.Walk([&](const Member& member) {
    const auto found = wanted.find(NameKey(member.header.name));
    if (found != wanted.end() && found->second > 0) {
      --found->second;
      return ArcError::none;
    }
    return WithSystemReason(update.walk().Copy(member, update.out()));
  });
  if (e != ArcError::none) return e;
  return WithSystemReason(update.Commit());
}

ArcError DeleteMember(const char* archivePath, const char* nameOrPath) {
  return DeleteMembers(archivePath, &nameOrPath, 1, nullptr);
}

}  // namespace arvox
