#include "arvox/unfinished_files.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "arvox/os_files.h"

namespace arvox {
namespace {

std::mutex g_mutex;
std::unordered_set<const std::string*> g_unfinished;
std::vector<UnfinishedGroup*> g_groups;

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
  for (UnfinishedGroup* group : g_groups) group->RemoveAll();
}

UnfinishedGroup::UnfinishedGroup() {
  const std::lock_guard<std::mutex> guard(g_mutex);
  g_groups.push_back(this);
}

UnfinishedGroup::~UnfinishedGroup() {
  const std::lock_guard<std::mutex> guard(g_mutex);
  RemoveAll();
  g_groups.erase(std::find(g_groups.begin(), g_groups.end(), this));
}

void UnfinishedGroup::Reserve(std::size_t files, std::size_t bytes) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  files_.reserve(files);
  paths_.reserve(bytes + files);
}

std::FILE* UnfinishedGroup::Create(const std::string& path) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  std::FILE* file = CreateNewFile(path.c_str(), nullptr);
  if (file != nullptr) Track(path, files_);
  return file;
}

bool UnfinishedGroup::MakeFolder(const std::string& path) {
  const std::lock_guard<std::mutex> guard(g_mutex);
  bool made = false;
  if (!arvox::MakeFolder(path, made)) return false;
  if (made) Track(path, folders_);
  return true;
}

void UnfinishedGroup::Keep() {
  const std::lock_guard<std::mutex> guard(g_mutex);
  files_.clear();
  folders_.clear();
  paths_.clear();
}

void UnfinishedGroup::RemoveAll() {
  // A folder goes only once the files in it have gone.
  for (const std::size_t start : files_) std::remove(paths_.c_str() + start);
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
    RemoveEmptyFolder(paths_.c_str() + *folder);
  files_.clear();
  folders_.clear();
  paths_.clear();
}

void UnfinishedGroup::Track(const std::string& path, std::vector<std::size_t>& starts) {
  starts.push_back(paths_.size());
  paths_.append(path.c_str(), path.size() + 1);
}

}  // namespace arvox
