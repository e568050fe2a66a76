#include "arvox/archive_lock.h"

#include <chrono>
#include <thread>

#include "arvox/replacing_file.h"

namespace arvox {

ArcError ArchiveLock::Acquire(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;; std::this_thread::sleep_for(kLockPoll)) {
    if (std::chrono::steady_clock::now() >= deadline) return ArcError::archiveInUse;
    const ArcError e = file_.TryLock(path);
    if (e == ArcError::archiveInUse) continue;
    if (e != ArcError::none || !file_.held()) return e;
    // The update that held it may be putting its new archive in place, or
    // have put it there since: then that one is locked in its turn. In this
    // order, so that a rename between the two checks is seen by the second.
    if (!IsBeingReplaced(file_.target()) && file_.IsNamedBy(path)) return ArcError::none;
    file_.Release();
  }
}

}  // namespace arvox
