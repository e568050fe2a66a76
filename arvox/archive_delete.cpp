#include "archive/ansi_case.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/member_name.h"
#include "arvox/replacing_file.h"

namespace arvox {
namespace {

// Whether the archive holds a member named `name`, letter case aside.
ArcError Holds(const char* archivePath, const char* name, bool& found) {
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  Member member;
  found = false;
  for (bool end = false; !end && !found;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    found = !end && archive::AnsiEqualNoCase(member.header.name, name);
  }
  return ArcError::none;
}

}  // namespace

ArcError DeleteMember(const char* archivePath, const char* nameOrPath) {
  bool found = false;
  if (const ArcError e = Holds(archivePath, nameOrPath, found); e != ArcError::none) return e;
  const char* name = found ? nameOrPath : LastPathComponent(nameOrPath);

  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  ReplacingFile out;
  if (const ArcError e = out.Begin(archivePath); e != ArcError::none) return e;
  bool removed = false;
  Member member;
  for (bool end = false; !end;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) break;
    if (!removed && archive::AnsiEqualNoCase(member.header.name, name)) {
      removed = true;
      continue;
    }
    if (const ArcError e = walk.Copy(member, out.get()); e != ArcError::none) return e;
  }
  if (!removed) return ArcError::memberNotFound;
  if (std::fputc(0, out.get()) == EOF) return ArcError::writeFailed;
  walk.Close();
  return out.Commit();
}

}  // namespace arvox
