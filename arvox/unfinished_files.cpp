#include "arvox/unfinished_files.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "arvox/os_files.h"

namespace arvox {
namespace {

std::mutex g_mutex;
std::unordered_set<const std::string*> g_unfinished;

}  // namespace

void TrackUnfinished(const std::string* path) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  g_unfinished.insert(path);
}

Placed PutUnfinishedInPlace(const std::string* from, const std::string& to, bool durable,
                            bool replace) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  const Placed placed = PutFileInPlace(*from, to, durable, replace);
  if (placed == Placed::done) g_unfinished.erase(from);
  return placed;
}

void ForgetUnfinished(const std::string* path) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  g_unfinished.erase(path);
}

void RemoveUnfinished(const std::string* path) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  std::remove(path->c_str());
  g_unfinished.erase(path);
}

void RemoveUnfinishedFiles() {
  // Held until the process ends.
  g_mutex.lock();
  for (const std::string* path : g_unfinished) std::remove(path->c_str());
  g_unfinished.clear();
}

}  // namespace arvox
