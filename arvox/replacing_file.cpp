#include "arvox/replacing_file.h"

#include <filesystem>
#include <system_error>

namespace arvox {

ReplacingFile::~ReplacingFile() {
  if (temporary_.empty()) return;
  file_.Close();
  std::remove(temporary_.c_str());
}

ArcError ReplacingFile::Begin(const std::string& target) {
  target_ = target;
  // The first free name of the form TARGET.~N; opened for update so that a
  // member header can be written again once its sizes are known.
  for (int n = 1; n < 1000; ++n) {
    std::string candidate = target + ".~" + std::to_string(n);
    if (File(candidate.c_str(), "rb").is_open()) continue;
    if (!file_.Open(candidate.c_str(), "w+b")) return ArcError::writeFailed;
    temporary_ = std::move(candidate);
    return ArcError::none;
  }
  return ArcError::writeFailed;
}

ArcError ReplacingFile::Commit() {
  if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()) || !file_.Close()) {
    return ArcError::writeFailed;
  }
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) return ArcError::replaceFailed;
  temporary_.clear();
  return ArcError::none;
}

}  // namespace arvox
