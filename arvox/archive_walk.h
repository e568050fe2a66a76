// Reads an archive member by member, checking each header and that each
// member's data lies within the file. Headers of levels 0 to 3 are read; only
// members in the editor's own form are copied as they are. The archive of a
// self-extracting program is found after the program.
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
  // archiveOpen when the file cannot be opened for reading; notLzhArchive
  // for what is no regular file, and for a file that holds no member header
  // and is not an empty archive (no byte, or the end mark alone).
  ArcError Open(const char* path);

  // The same for a regular file open for reading, which the walk takes over
  // and reads from its start.
  ArcError Open(std::FILE* file);

  // Where the archive begins: 0, or the length of a self-extracting program.
  long long start() const { return start_; }

  // Starts the walk again at the first member.
  void Rewind() { next_ = start_; }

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

  // Where the data of the member that Next gave begins.
  long long DataOffset() const { return data_; }

  // The file, for reading a member's data; the walk no longer knows where
  // the file stands.
  std::FILE* file() {
    at_ = -1;
    return file_.get();
  }
  void Close() { file_.Close(); }

 private:
  ArcError Start();
  ArcError CopyData(const Member& member, std::FILE* out);
  bool MoveTo(long long position);
  ArcError FindArchive();
  bool ReadHeaderAt(long long at);
  bool IsMemberHeaderAt(long long at);

  // How far into a file a self-extracting program's archive is looked for.
  static constexpr long long kProgramSearchLength = 64 * 1024;

  File file_;
  std::vector<std::uint8_t> header_;  // the bytes of the header being read
  std::vector<std::uint8_t> buffer_;  // for copies and for reading past data
  long long length_ = 0;
  long long start_ = 0;
  long long next_ = 0;  // where the next header starts
  long long data_ = 0;  // where the data of the member Next gave starts
  long long at_ = -1;   // where the file stands, -1 when not known
};

}  // namespace arvox
