#include "arvox/archive_level0.h"

#include "arvox/archive_walk.h"
#include "arvox/replacing_file.h"

namespace arvox {
namespace {

// The members of another level than 0; every header is checked on the way.
ArcError CountOtherLevels(const char* archivePath, std::uint32_t& count) {
  count = 0;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  Member member;
  for (bool end = false;;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) return ArcError::none;
    if (member.header.level != 0) ++count;
  }
}

}  // namespace

ArcError RewriteAtLevel0(const char* archivePath, std::uint32_t* rewritten) {
  if (rewritten != nullptr) *rewritten = 0;
  std::uint32_t count = 0;
  if (const ArcError e = CountOtherLevels(archivePath, count); e != ArcError::none) return e;
  if (count == 0) return ArcError::none;

  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  ReplacingFile out;
  if (const ArcError e = out.Begin(archivePath); e != ArcError::none) return e;
  Member member;
  for (bool end = false;;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) break;
    if (const ArcError e = walk.CopyAtLevel0(member, out.get()); e != ArcError::none) return e;
  }
  if (std::fputc(0, out.get()) == EOF) return ArcError::writeFailed;
  walk.Close();
  if (const ArcError e = out.Commit(); e != ArcError::none) return e;
  if (rewritten != nullptr) *rewritten = count;
  return ArcError::none;
}

}  // namespace arvox
