// Files as the operations use them: an owner that closes on every path, and
// the byte streams through which member data passes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arvox/byte_stream.h"

namespace arvox {

// Owns one open std::FILE.
class File {
 public:
  File() = default;
  File(const char* path, const char* mode) { Open(path, mode); }
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Closes what was open and opens `path`; false when it cannot be opened.
  bool Open(const char* path, const char* mode);
  // Closes what was open and takes ownership of `file`.
  void Adopt(std::FILE* file) {
    Close();
    file_ = file;
  }
  // Gives the open file up to the caller.
  std::FILE* release() {
    std::FILE* file = file_;
    file_ = nullptr;
    return file;
  }
  std::FILE* get() const { return file_; }
  bool is_open() const { return file_ != nullptr; }
  // False when buffered bytes could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
};

// The length of an open file, or -1 when it cannot be told.
long long FileLength(std::FILE* file);

// Reads at most `limit` bytes from the current position of `file`, keeping the
// CRC-16 of what it gave out.
struct FileSource final : ByteSource {
  FileSource(std::FILE* file, std::uint32_t limit) : file(file), remaining(limit) {}
  std::size_t Read(std::uint8_t* data, std::size_t size) override;
  bool Failed() const override { return std::ferror(file) != 0; }

  std::FILE* file;
  std::uint32_t remaining;
  std::uint16_t crc = 0;
};

// Writes to `file`; with a non-zero `limit`, refuses bytes beyond it.
struct FileSink final : ByteSink {
  explicit FileSink(std::FILE* file, std::uint32_t limit = 0) : file(file), limit(limit) {}
  bool Write(const std::uint8_t* data, std::size_t size) override;

  std::FILE* file;
  std::uint32_t limit;
  std::uint32_t written = 0;
  bool overLimit = false;
};

// Keeps the CRC-16 and the count of the bytes passed on to `next` (or only
// counted, when `next` is null).
struct CrcSink final : ByteSink {
  explicit CrcSink(ByteSink* next) : next(next) {}
  bool Write(const std::uint8_t* data, std::size_t size) override;

  ByteSink* next;
  std::uint16_t crc = 0;
  std::uint32_t count = 0;
};

}  // namespace arvox
