// A new file written beside the one it replaces and put in its place only
// when complete; removed, and the old file left as it was, on any failure.
// Its name is TARGET.~N; while it is written it holds a lock and carries the
// mark of an unfinished file (see MarkUnfinished), so that what an update
// that died left is told from every other file and removed by the next.
#pragma once

#include <cstdio>
#include <string>

#include "arvox/arc_error.h"
#include "arvox/file_stream.h"

namespace arvox {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the new file beside `target` under a name that nothing had, with
  // the access rights of the file it will replace, after removing what dead
  // updates left there. With `durable`, Finish and PutInPlace see the bytes
  // and the rename through to the disk. With `onlyNew`, PutInPlace refuses
  // (archiveInUse) when a file has taken the target's name since.
  ArcError Begin(const std::string& target, bool durable, bool onlyNew = false);

  std::FILE* get() const { return file_.get(); }

  // Writes out and closes the new file; it keeps its mark until it is in place.
  ArcError Finish();

  // Renames the finished file over the target. Any file still open on the
  // target must be closed before.
  ArcError PutInPlace();

  // Writes out the new file and renames it over the target while it is still
  // open with its lock byte held, so that the lock passes from the old file
  // to the new one with no moment between (see ArchiveLock::Release).
  ArcError Commit();

 private:
  ArcError WriteOut();

  File file_;
  std::string target_;
  std::string temporary_;
  bool durable_ = false;
  bool onlyNew_ = false;
};

// True for a file named as ReplacingFile names its new files (TARGET.~N)
// that an update is writing or that one left when it died.
bool IsUnfinishedFile(const std::string& path);

// True while another update holds a new file for `target`, which it is
// writing or putting in place.
bool IsBeingReplaced(const std::string& target);

}  // namespace arvox
