// A new file written beside the one it replaces and put in its place only
// when complete; dropped, and the old file left as it was, on any failure.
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

  // Creates the new file beside `target`; writeFailed when none can be made.
  ArcError Begin(const std::string& target);

  std::FILE* get() const { return file_.get(); }

  // Closes the new file and renames it over the target. Any file still open
  // on the target must be closed before.
  ArcError Commit();

 private:
  File file_;
  std::string target_;
  std::string temporary_;
};

}  // namespace arvox
