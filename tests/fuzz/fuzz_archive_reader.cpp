// EnumArchive over any file: the first byte is the filter's length (255: no
// filter), then the filter text, then the file's bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/archive_reader.h"

namespace {

std::uint16_t Visit(const std::uint8_t* header, std::uint32_t, std::uint32_t, const char* name,
                    std::uint32_t context) {
  std::size_t length = std::strlen(name);
  if (length >= archive::kEntryNameSize) std::abort();
  volatile std::uint8_t sum = 0;
  for (std::size_t i = 0; i < archive::kHeaderBlockSize; ++i) sum = sum + header[i];
  return context & 1 ? 1 : 0;  // sometimes stop after the first entry
}

const std::string& FilePath() {
  static const std::string path = "/tmp/fuzz_archive_reader." + std::to_string(getpid()) + ".lzh";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::size_t filterLength = data[0];
  bool noFilter = filterLength == 255;
  if (noFilter) filterLength = 0;
  if (size < 1 + filterLength) return 0;
  std::string filter(reinterpret_cast<const char*>(data + 1), filterLength);
  std::FILE* file = std::fopen(FilePath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data + 1 + filterLength, 1, size - 1 - filterLength, file);
  std::fclose(file);
  archive::EnumArchive(FilePath().c_str(), noFilter ? nullptr : filter.c_str(), Visit,
                       static_cast<std::uint32_t>(size));
  return 0;
}
