// Reads an archive member by member, checking each header and that each
// member's data lies within the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arvox/arc_error.h"
#include "arvox/file_stream.h"
#include "arvox/lzh_header.h"

namespace arvox {

struct Member {
  LzhHeader header;
  std::uint8_t raw[kMaxHeaderLength];  // the header's bytes as stored
  std::size_t rawLength = 0;
};

class ArchiveWalk {
 public:
  // archiveOpen when the file cannot be opened for reading.
  ArcError Open(const char* path);

  // The member after the one Next gave last, whatever was read of its data;
  // `end` is set at the closing 0 byte or at the file's end. Afterwards the
  // position is at the member's data.
  ArcError Next(Member& member, bool& end);

  // Copies the member that Next gave, header and data, to `out` unchanged.
  ArcError Copy(const Member& member, std::FILE* out);

  std::FILE* file() const { return file_.get(); }
  void Close() { file_.Close(); }

 private:
  File file_;
  long long length_ = 0;
  long long next_ = 0;  // where the next header starts
};

}  // namespace arvox
