// Reads an archive member by member, checking each header and that each
// member's data lies within the file. Headers of levels 0, 1 and 2 are read;
// only members in the editor's own form are copied as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "arvox/arc_error.h"
#include "arvox/file_stream.h"
#include "arvox/lzh_header.h"

namespace arvox {

struct Member {
  LzhHeader header;
  std::uint8_t raw[kMaxHeaderLength];  // a level-0 header's bytes as stored
  std::size_t rawLength = 0;           // 0 for the other levels
};

// The form of the archives that the editor writes and changes: a level-0
// header and data packed with -lh5- or stored with -lh0-. Folder entries and
// other methods are another packer's.
bool InEditorForm(const LzhHeader& header);

class ArchiveWalk {
 public:
  // archiveOpen when the file cannot be opened for reading.
  ArcError Open(const char* path);

  // The member after the one Next gave last, whatever was read of its data;
  // `end` is set at the closing 0 byte or at the file's end. Afterwards the
  // position is at the member's data.
  ArcError Next(Member& member, bool& end);

  // Hands every member after the current position to visit, in order, up to
  // the end; the first error, the walk's or visit's, ends it.
  ArcError ForEach(const std::function<ArcError(const Member&)>& visit);

  // Copies the member that Next gave, header and data, to `out` unchanged;
  // headerLevel for a member not in the editor's form, which the archives
  // this library changes do not hold.
  ArcError Copy(const Member& member, std::FILE* out);

  // Copies the member that Next gave to `out` with a level-0 header of its
  // fields; the packed data is copied unchanged.
  ArcError CopyAtLevel0(const Member& member, std::FILE* out);

  std::FILE* file() const { return file_.get(); }
  void Close() { file_.Close(); }

 private:
  ArcError CopyData(const Member& member, std::FILE* out);

  File file_;
  std::vector<std::uint8_t> header_;  // the bytes of the header being read
  long long length_ = 0;
  long long next_ = 0;  // where the next header starts
};

}  // namespace arvox
