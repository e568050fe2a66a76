#include "arvox/replacing_file.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_set>

#include "arvox/os_files.h"

namespace arvox {
namespace {

// The new files not yet put in place, so that an interrupted process can
// remove them. Renames happen under the mutex, so a removal never meets a
// name that another process has taken since.
std::mutex g_unfinishedMutex;
std::unordered_set<const std::string*> g_unfinished;

void Forget(const std::string* temporary) {
  const std::lock_guard<std::mutex> guard(g_unfinishedMutex);
  g_unfinished.erase(temporary);
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  if (temporary_.empty()) return;
  Forget(&temporary_);
  file_.Close();
  std::remove(temporary_.c_str());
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
  {
    const std::lock_guard<std::mutex> guard(g_unfinishedMutex);
    g_unfinished.insert(&temporary_);
  }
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
  const std::lock_guard<std::mutex> guard(g_unfinishedMutex);
  if (!PutFileInPlace(temporary_, target_, durable_)) return ArcError::replaceFailed;
  g_unfinished.erase(&temporary_);
  temporary_.clear();
  return ArcError::none;
}

void RemoveUnfinishedFiles() {
  // Held until the process ends: nothing may be put in place after this.
  g_unfinishedMutex.lock();
  for (const std::string* temporary : g_unfinished) std::remove(temporary->c_str());
  g_unfinished.clear();
}

}  // namespace arvox
