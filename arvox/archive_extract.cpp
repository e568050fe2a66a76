#include <string>

#include "archive/ansi_case.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/replacing_file.h"

namespace arvox {

ArcError ExtractMember(const char* archivePath, const char* memberName,
                       const char* folder) {
  if (!IsSafeMemberName(memberName)) return ArcError::unsafeName;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  Member member;
  for (bool end = false;;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) return ArcError::memberNotFound;
    if (archive::AnsiEqualNoCase(member.header.name, memberName)) break;
  }
  std::string target = folder != nullptr ? folder : "";
  if (!target.empty() && target.back() != '/' && target.back() != '\\') target += '/';
  target += memberName;

  ReplacingFile out;
  if (const ArcError e = out.Begin(target); e != ArcError::none) return e;
  FileSink sink(out.get());
  if (const ArcError e = UnpackMember(walk.file(), member.header, &sink); e != ArcError::none) {
    return e;
  }
  walk.Close();
  return out.Commit();
}

ArcError TestArchive(const char* archivePath, std::uint32_t* memberCount) {
  if (memberCount != nullptr) *memberCount = 0;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  Member member;
  for (bool end = false;;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) return ArcError::none;
    if (const ArcError e = UnpackMember(walk.file(), member.header, nullptr); e != ArcError::none) {
      return e;
    }
    if (memberCount != nullptr) ++*memberCount;
  }
}

}  // namespace arvox
