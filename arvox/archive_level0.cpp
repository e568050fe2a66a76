#include "arvox/archive_level0.h"

#include "arvox/archive_update.h"
#include "arvox/archive_walk.h"

namespace arvox {
namespace {

// The members of another level than 0; every header is checked on the way.
ArcError CountOtherLevels(const char* archivePath, std::uint32_t& count) {
  count = 0;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  if (walk.start() != 0) return ArcError::selfExtracting;
  return walk.ForEach([&](const Member& member) {
    if (member.header.level != 0) ++count;
    return ArcError::none;
  });
}

}  // namespace

ArcError RewriteAtLevel0(const char* archivePath, std::uint32_t* rewritten) {
  if (rewritten != nullptr) *rewritten = 0;
  std::uint32_t count = 0;
  if (const ArcError e = CountOtherLevels(archivePath, count); e != ArcError::none) return e;
  if (count == 0) return ArcError::none;

  ArchiveUpdate update;
  ArcError e = update.Begin(archivePath, false);
  if (e == ArcError::none) {
    e = update.Walk([&](const Member& member) {
      return update.walk().CopyAtLevel0(member, update.out());
    });
  }
  if (e == ArcError::none) e = update.Commit();
  if (e != ArcError::none) return WithSystemReason(e);
  if (rewritten != nullptr) *rewritten = count;
  return ArcError::none;
}

}  // namespace arvox
