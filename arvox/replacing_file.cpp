#include "arvox/replacing_file.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "arvox/os_files.h"
#include "arvox/unfinished_files.h"

namespace arvox {

ReplacingFile::~ReplacingFile() {
  if (temporary_.empty()) return;
  file_.Close();
  RemoveUnfinished(&temporary_);
}

ArcError ReplacingFile::Begin(const std::string& target, bool durable) {
  target_ = target;
  durable_ = durable;
  std::error_code error;
  const bool replacing = std::filesystem::exists(target, error);
  // The first name of the form TARGET.~N that nothing has; created, never
  // opened, so that neither leftovers nor links planted there are touched.
  for (unsigned n = 1;; ++n) {
    std::string candidate = target + ".~" + std::to_string(n);
    std::FILE* file = CreateNewFile(candidate.c_str(), replacing);
    if (file == nullptr) {
      if (errno == EEXIST && n < 1000000) continue;
      return SystemError(errno, ArcError::writeFailed);
    }
    file_.Adopt(file);
    temporary_ = std::move(candidate);
    break;
  }
  TrackUnfinished(&temporary_);
  if (replacing) CopyAccess(target, file_.get());
  return ArcError::none;
}

ArcError ReplacingFile::Finish() {
  if (!file_.is_open()) return ArcError::none;
  errno = 0;
  const bool written = durable_ ? FlushToDisk(file_.get()) : std::fflush(file_.get()) == 0;
  if (!written || std::ferror(file_.get()) || !file_.Close()) {
    return SystemError(errno, ArcError::writeFailed);
  }
  return ArcError::none;
}

ArcError ReplacingFile::PutInPlace() {
  if (!PutUnfinishedInPlace(&temporary_, target_, durable_)) return ArcError::replaceFailed;
  temporary_.clear();
  return ArcError::none;
}

}  // namespace arvox
