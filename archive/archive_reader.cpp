#include "archive/archive_reader.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <streambuf>
#include <vector>

#include "archive/ansi_case.h"
#include "archive/entry_filter.h"
#include "archive/little_endian.h"
#include "archive/lzh_format.h"
#include "archive/lzh_levels.h"
#include "archive/regular_file.h"

namespace archive {
namespace {

// A block cut short by the end of the file still holds a whole member when its
// header, name included, lies within the bytes read: a small last member
// (a palette, a mask) must not vanish from the lists.
bool HoldsWholeHeader(const std::uint8_t* block, std::size_t got) {
  return got > kLzhNameLengthAt && HasMemberMark(block) && block[kLzhSizeAt] + 2u <= got &&
         kLzhNameAt + block[kLzhNameLengthAt] <= got;
}

// Levels 1 to 3 have layouts of their own; any other level byte is read in
// the level-0 layout, as it always was.
bool HasOwnLayout(const std::uint8_t* block, std::size_t got) {
  return got > kLzhLevelAt && block[kLzhLevelAt] >= 1 && block[kLzhLevelAt] <= 3;
}

// Copies at most `limit` bytes of `text`, ending at its first zero, and ends
// the copy with a zero.
void CopyCut(char* out, const char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

// Reads a file through a buffer that a seek within it keeps. The walk seeks
// to every header, and a file stream drops its buffer at each seek and reads
// again: two system calls a member, most of the first walk of 65,535 small
// members under Wine.
class SeekableBuffer : public std::streambuf {
 public:
  explicit SeekableBuffer(std::filebuf& file) : file_(file), buffer_(kSize) {}

 protected:
  int_type underflow() override {
    start_ += egptr() - eback();
    const std::streamsize got = file_.sgetn(buffer_.data(), kSize);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + (got > 0 ? got : 0));
    return got > 0 ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                   std::ios_base::openmode which) override {
    if (way == std::ios_base::cur) return seekpos(start_ + (gptr() - eback()) + offset, which);
    if (way == std::ios_base::beg) return seekpos(offset, which);
    return Moved(file_.pubseekoff(offset, way, std::ios_base::in));
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    const off_type at = position;
    if (at >= start_ && at <= start_ + (egptr() - eback())) {
      setg(eback(), eback() + (at - start_), egptr());
      return position;
    }
    return Moved(file_.pubseekpos(position, std::ios_base::in));
  }

 private:
  static constexpr std::size_t kSize = 64 * 1024;

  // The file's own position moved to `position`: nothing buffered.
  pos_type Moved(pos_type position) {
    if (position != pos_type(off_type(-1))) start_ = position;
    setg(buffer_.data(), buffer_.data(), buffer_.data());
    return position;
  }

  std::filebuf& file_;
  std::vector<char> buffer_;
  off_type start_ = 0;  // where the buffer starts in the file
};

// The bytes a member of level 1, 2 or 3 spans, header and data, with its
// name joined from the extended headers; false for a header that is cut short
// or whose lengths do not hold together, which ends the walk. The header
// starts with the `got` bytes of `block`, which `file` has just given.
bool ReadOwnLayout(std::istream& file, const std::uint8_t* block, std::size_t got,
                   ArchiveEntry& entry, unsigned long long& size, bool& listed) {
  file.clear();
  std::vector<std::uint8_t> bytes(block, block + got);
  ReadWholeLzhHeader(bytes, [&](std::uint8_t* data, std::size_t wanted) {
    file.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(wanted));
    return static_cast<std::size_t>(file.gcount());
  });
  LzhLayout layout;
  if (ReadLzhLayout(bytes.data(), bytes.size(), layout) != LzhLayoutStatus::ok) return false;
  size = layout.length + layout.packedSize;
  JoinLzhName(layout, entry.name, kEntryNameSize);
  // Folders, and links, which are stored as folder entries, are no files.
  listed = std::string_view(reinterpret_cast<const char*>(bytes.data() + kLzhMethodAt),
                            kLzhMethodLength) != kLzhFolderMethod;
  return true;
}

}  // namespace

void EnumArchive(const char* path, const char* filter,
                 ArchiveEntryCallback callback, std::uint32_t context) {
  if (path == nullptr || callback == nullptr) return;
  // A folder, a device or a pipe yields nothing; a pipe would not even open.
  if (IsNoRegularFile(path)) return;
  std::filebuf file;
  if (file.open(path, std::ios::in | std::ios::binary) == nullptr) return;
  SeekableBuffer buffer(file);
  std::istream in(&buffer);
  EnumArchive(in, path, filter, callback, context);
}

void EnumArchive(std::istream& file, const char* path, const char* filter,
                 ArchiveEntryCallback callback, std::uint32_t context) {
  if (path == nullptr || callback == nullptr) return;
  ArchiveEntry entry{};
  std::uint32_t offset = 0;
  // Where the next entry starts, kept wide so that sizes near 4 GiB cannot
  // wrap the walk back onto itself and files over 2 GiB are walked whole.
  unsigned long long position = 0;
  bool stop = false;
  while (!stop) {
    file.read(reinterpret_cast<char*>(entry.header), kHeaderBlockSize);
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got != kHeaderBlockSize) {
      if (!HoldsWholeHeader(entry.header, got) && !(HasMemberMark(entry.header) &&
                                                    HasOwnLayout(entry.header, got))) {
        break;
      }
      std::memset(entry.header + got, 0, kHeaderBlockSize - got);
    }
    const bool marked = HasMemberMark(entry.header);
    unsigned long long size = 0;
    bool listed = true;
    if (marked && HasOwnLayout(entry.header, got)) {
      if (!ReadOwnLayout(file, entry.header, got, entry, size, listed)) break;
    } else if (marked) {
      size = entry.header[kLzhSizeAt] + 2ull + Get32(entry.header + kLzhPackedSizeAt);
      const std::size_t length = entry.header[kLzhNameLengthAt];
      CopyCut(entry.name, reinterpret_cast<const char*>(entry.header + kLzhNameAt),
              length < kMaxBlockNameLength ? length : kMaxBlockNameLength);
    } else {
      file.clear();
      file.seekg(0, std::ios::end);
      const std::streamoff length = file.tellg();
      size = length < 0 ? 0 : static_cast<unsigned long long>(length);
      CopyCut(entry.name, path, kEntryNameSize - 1);
      stop = true;
    }
    AnsiUpper(entry.name);
    entry.size = size > 0xFFFFFFFFull ? 0xFFFFFFFF : static_cast<std::uint32_t>(size);
    entry.offset = offset;
    if (listed && EntryIsReported(marked, filter, entry.name) &&
        callback(entry.header, entry.size, entry.offset, entry.name, context) != 0) {
      stop = true;
    }
    offset += entry.size;
    position += size;
    file.clear();
    if (position > static_cast<unsigned long long>(std::numeric_limits<std::streamoff>::max()) ||
        !file.seekg(static_cast<std::streamoff>(position))) {
      stop = true;
    }
  }
}

}  // namespace archive
