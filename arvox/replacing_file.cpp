#include "arvox/replacing_file.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "arvox/os_files.h"
#include "arvox/unfinished_files.h"

namespace arvox {
namespace {

// Names TARGET.~1 to TARGET.~999999 are tried.
constexpr unsigned kMaxUnfinished = 1000000;

std::string UnfinishedName(const std::string& target, unsigned n) {
  return target + ".~" + std::to_string(n);
}

// Whether `found` holds for one of TARGET.~1, TARGET.~2, ... in turn, up to
// the first name that nothing has.
bool AnyTakenName(const std::string& target,
                  const std::function<bool(const std::string&)>& found) {
  std::error_code error;
  for (unsigned n = 1; n < kMaxUnfinished; ++n) {
    const std::string name = UnfinishedName(target, n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) return false;
    if (found(name)) return true;
  }
  return false;
}

bool Exists(const std::string& path) noexcept {
  try {
    std::error_code error;
    return std::filesystem::exists(path, error) || error;
  } catch (...) {
    // MinGW's library converts narrow paths as UTF-8 and throws on others.
    return true;
  }
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  if (temporary_.empty()) return;
  file_.Close();
  RemoveUnfinished(&temporary_);
}

ArcError ReplacingFile::Begin(const std::string& target, bool durable, bool onlyNew) {
  target_ = target;
  durable_ = durable;
  onlyNew_ = onlyNew;
  std::error_code error;
  const bool replacing = std::filesystem::exists(target, error);
  // Updates take the first free number, so what they left runs from 1 on.
  AnyTakenName(target, [](const std::string& name) {
    RemoveIfLeftBehind(name);
    return false;
  });
  // The first name of the form TARGET.~N that nothing has; created, never
  // opened, so that neither other files nor links planted there are touched.
  for (unsigned n = 1;; ++n) {
    std::string candidate = UnfinishedName(target, n);
    std::FILE* file = CreateNewFile(candidate.c_str(), replacing ? target.c_str() : nullptr);
    if (file == nullptr) {
      if (errno == EEXIST && n < kMaxUnfinished) continue;
      return SystemError(errno, ArcError::writeFailed);
    }
    file_.Adopt(file);
    temporary_ = std::move(candidate);
    break;
  }
  TrackUnfinished(&temporary_);
  // Another update may be checking the name just taken; it lets go at once.
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  while (!MarkUnfinished(file_.get()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kLockPoll);
  }
  return ArcError::none;
}

ArcError ReplacingFile::WriteOut() {
  errno = 0;
  const bool written = durable_ ? FlushToDisk(file_.get()) : std::fflush(file_.get()) == 0;
  return written && !std::ferror(file_.get()) ? ArcError::none
                                              : SystemError(errno, ArcError::writeFailed);
}

ArcError ReplacingFile::Finish() {
  if (!file_.is_open()) return ArcError::none;
  if (const ArcError e = WriteOut(); e != ArcError::none) return e;
  errno = 0;
  return file_.Close() ? ArcError::none : SystemError(errno, ArcError::writeFailed);
}

ArcError ReplacingFile::Commit() {
  if (const ArcError e = WriteOut(); e != ArcError::none) return e;
  const ArcError e = PutInPlace();
  // Every byte is on the disk already.
  file_.Close();
  return e;
}

ArcError ReplacingFile::PutInPlace() {
  switch (PutUnfinishedInPlace(&temporary_, target_, durable_, !onlyNew_)) {
    case Placed::done: break;
    // Taken by a link that leads nowhere (which Windows does not see), not by
    // another update's archive: trying again would not help.
    case Placed::taken: return Exists(target_) ? ArcError::archiveInUse : ArcError::archiveOpen;
    case Placed::failed: return ArcError::replaceFailed;
  }
  // Only once it is in place, so that a file cut short at any moment before,
  // a flush or a rename included, is still known for unfinished.
  MarkFinished(target_);
  temporary_.clear();
  return ArcError::none;
}

bool IsUnfinishedFile(const std::string& path) {
  const std::size_t mark = path.rfind(".~");
  if (mark == std::string::npos || mark + 2 == path.size() ||
      path.find_first_not_of("0123456789", mark + 2) != std::string::npos) {
    return false;
  }
  return IsLockHeld(path) || HasUnfinishedMark(path);
}

bool IsBeingReplaced(const std::string& target) { return AnyTakenName(target, IsLockHeld); }

}  // namespace arvox
