// A new file written beside the one it replaces and put in its place only
// when complete; removed, and the old file left as it was, on any failure.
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
  // the access rights of the file it will replace. With `durable`, Finish and
  // PutInPlace see the bytes and the rename through to the disk.
  ArcError Begin(const std::string& target, bool durable);

  std::FILE* get() const { return file_.get(); }

  // Writes out and closes the new file.
  ArcError Finish();

  // Renames the finished file over the target. Any file still open on the
  // target must be closed before.
  ArcError PutInPlace();

  ArcError Commit() {
    const ArcError e = Finish();
    return e != ArcError::none ? e : PutInPlace();
  }

 private:
  File file_;
  std::string target_;
  std::string temporary_;
  bool durable_ = false;
};

}  // namespace arvox
