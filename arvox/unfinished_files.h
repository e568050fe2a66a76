// The files that an update leaves only when it is cut short: the new files
// not yet put in place, and the files and folders an extraction made. An
// interrupted process removes them before it ends.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "arvox/os_files.h"

namespace arvox {

// Keeps `path` (which must outlive the entry) among the files to remove.
void TrackUnfinished(const std::string* path);

// Renames the tracked file `from` to `to` as PutFileInPlace does and, once
// done, forgets it. Renames and removals are serialised, so that a removal
// never meets a name that another process has taken since.
Placed PutUnfinishedInPlace(const std::string* from, const std::string& to, bool durable,
                            bool replace);

// Removes the tracked file `path` and forgets it.
void RemoveUnfinished(const std::string* path);

// Removes every tracked file, then every tracked folder that is empty by
// then, for a process about to end on a signal; nothing may be renamed,
// removed or made through this registry afterwards.
void RemoveUnfinishedFiles();

// The files and folders an extraction makes where nothing was, tracked from
// the moment each is made (made while the registry is held, so that an
// interruption finds each one it made): removed when it ends without Keep,
// or interrupted, the files first and then the folders, newest first and
// only while empty. Their paths are kept in one buffer, a few bytes more
// than the text of each.
class UnfinishedGroup {
 public:
  UnfinishedGroup();
  ~UnfinishedGroup();
  UnfinishedGroup(const UnfinishedGroup&) = delete;
  UnfinishedGroup& operator=(const UnfinishedGroup&) = delete;

  // Room for `files` files whose paths take `bytes` in all.
  void Reserve(std::size_t files, std::size_t bytes);

  // CreateNewFile(path, nullptr), the file tracked when made.
  std::FILE* Create(const std::string& path);

  // MakeFolder(path, ...), the folder tracked when this made it.
  bool MakeFolder(const std::string& path);

  // Forgets everything made, which stays.
  void Keep();

  // Removes what is tracked; the registry is held.
  void RemoveAll();

 private:
  void Track(const std::string& path, std::vector<std::size_t>& starts);

  std::string paths_;  // each one followed by a NUL
  std::vector<std::size_t> files_;  // where each file's path starts in paths_
  std::vector<std::size_t> folders_;  // likewise, in the order made
};

}  // namespace arvox
