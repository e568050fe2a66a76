#include "archive/archive_reader.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "archive/ansi_case.h"
#include "archive/little_endian.h"
#include "archive/lzh_format.h"
#include "controldata/selection_string.h"

namespace archive {
namespace {

// Closes the file on every way out of the walk.
class ReadFile {
 public:
  explicit ReadFile(const char* path) : file_(std::fopen(path, "rb")) {}
  ~ReadFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

bool HasMark(const std::uint8_t* block) {
  return block[kLzhMethodAt] == '-' && block[kLzhMethodAt + 1] == 'l';
}

// A block cut short by the end of the file still holds a whole member when its
// header, name included, lies within the bytes read: a small last member
// (a palette, a mask) must not vanish from the lists.
bool HoldsWholeHeader(const std::uint8_t* block, std::size_t got) {
  return got > kLzhNameLengthAt && HasMark(block) && block[kLzhSizeAt] + 2u <= got &&
         kLzhNameAt + block[kLzhNameLengthAt] <= got;
}

// The file's length, or 0xFFFFFFFF when it does not fit 32 bits.
std::uint32_t FileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  if (length < 0) return 0;
  if (static_cast<unsigned long>(length) > 0xFFFFFFFFul) return 0xFFFFFFFF;
  return static_cast<std::uint32_t>(length);
}

// Copies at most `limit` bytes of `text`, ending at its first zero, and ends
// the copy with a zero.
void CopyCut(char* out, const char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

bool IsReported(bool marked, const char* filter, const char* name) {
  if (!marked || filter == nullptr || filter[0] == '*') return true;
  return controldata::MatchSelection(name, filter) != 0;
}

}  // namespace

void EnumArchive(const char* path, const char* filter,
                 ArchiveEntryCallback callback, std::uint32_t context) {
  if (path == nullptr || callback == nullptr) return;
  ReadFile file(path);
  if (file.get() == nullptr) return;
  ArchiveEntry entry{};
  std::uint32_t offset = 0;
  // Where the next entry starts, kept wide so that sizes near 4 GiB cannot
  // wrap the walk back onto itself.
  unsigned long long position = 0;
  bool stop = false;
  while (!stop) {
    const std::size_t got = std::fread(entry.header, 1, kHeaderBlockSize, file.get());
    if (got != kHeaderBlockSize) {
      if (!HoldsWholeHeader(entry.header, got)) break;
      std::memset(entry.header + got, 0, kHeaderBlockSize - got);
    }
    const bool marked = HasMark(entry.header);
    unsigned long long size = 0;
    if (marked) {
      size = entry.header[kLzhSizeAt] + 2ull + Get32(entry.header + kLzhPackedSizeAt);
      const std::size_t length = entry.header[kLzhNameLengthAt];
      CopyCut(entry.name, reinterpret_cast<const char*>(entry.header + kLzhNameAt),
              length < kMaxBlockNameLength ? length : kMaxBlockNameLength);
    } else {
      size = FileLength(file.get());
      CopyCut(entry.name, path, kEntryNameSize - 1);
      stop = true;
    }
    AnsiUpper(entry.name);
    entry.size = size > 0xFFFFFFFFull ? 0xFFFFFFFF : static_cast<std::uint32_t>(size);
    entry.offset = offset;
    if (IsReported(marked, filter, entry.name) &&
        callback(entry.header, entry.size, entry.offset, entry.name, context) != 0) {
      stop = true;
    }
    offset += entry.size;
    position += size;
    // Past what a seek can reach, the next read would be short anyway.
    if (position > static_cast<unsigned long long>(LONG_MAX) ||
        std::fseek(file.get(), static_cast<long>(position), SEEK_SET) != 0) {
      stop = true;
    }
  }
}

}  // namespace archive
