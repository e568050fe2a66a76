#include "arvox/file_stream.h"

#include "arvox/crc16.h"
#include "arvox/os_files.h"

namespace arvox {

bool File::Close() {
  if (file_ == nullptr) return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

bool File::Open(const char* path, const char* mode) {
  Close();
  file_ = std::fopen(path, mode);
  return file_ != nullptr;
}

long long FileLength(std::FILE* file) { return StampOf(file).size; }

std::size_t FileSource::Read(std::uint8_t* data, std::size_t size) {
  if (size > remaining) size = remaining;
  const std::size_t got = std::fread(data, 1, size, file);
  remaining -= static_cast<std::uint32_t>(got);
  crc = Crc16Update(crc, data, got);
  return got;
}

bool FileSink::Write(const std::uint8_t* data, std::size_t size) {
  if (limit != 0 && size > limit - written) {
    overLimit = true;
    return false;
  }
  if (std::fwrite(data, 1, size, file) != size) return false;
  written += static_cast<std::uint32_t>(size);
  return true;
}

bool CrcSink::Write(const std::uint8_t* data, std::size_t size) {
  if (next != nullptr && !next->Write(data, size)) return false;
  crc = Crc16Update(crc, data, size);
  count += static_cast<std::uint32_t>(size);
  return true;
}

}  // namespace arvox
