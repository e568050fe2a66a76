#include "arvox/archive_update.h"

#include <cerrno>
#include <string>

namespace arvox {

ArcError ArchiveUpdate::Begin(const char* path, bool mayCreate) {
  if (const ArcError e = lock_.Acquire(path); e != ArcError::none) return e;
  existed_ = lock_.held();
  const std::string& target = lock_.target();
  if (!existed_ && !mayCreate) return ArcError::archiveOpen;
  if (existed_) {
    if (const ArcError e = CheckReplaceable(target); e != ArcError::none) return e;
    if (const ArcError e = walk_.Open(target.c_str()); e != ArcError::none) return e;
    // Rewriting the archive alone would drop the program before it.
    if (walk_.start() != 0) return ArcError::selfExtracting;
  }
  // A new archive has no lock to hold: it is put in place only if no other
  // update has made one meanwhile.
  return out_.Begin(target, true, !existed_);
}

ArcError ArchiveUpdate::Walk(const std::function<ArcError(const Member&)>& visit) {
  if (!existed_) return ArcError::none;
  if (const ArcError e = walk_.ForEach(visit); e != ArcError::none) return e;
  // An archive ends at its end mark or at the end of the file. Bytes after
  // the mark mean something else that merely starts with 0, such as an icon.
  if (std::fgetc(walk_.file()) != EOF) return ArcError::notAnArchive;
  return std::ferror(walk_.file()) ? ArcError::archiveRead : ArcError::none;
}

ArcError ArchiveUpdate::Commit() {
  if (std::fputc(0, out_.get()) == EOF) return ArcError::writeFailed;
  walk_.Close();
  lock_.Release();
  return out_.Commit();
}

ArcError WithSystemReason(ArcError error) {
  return error == ArcError::writeFailed ? SystemError(errno, error) : error;
}

}  // namespace arvox
