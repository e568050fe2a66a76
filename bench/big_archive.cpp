#include "bench/big_archive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "arvox/crc16.h"
#include "arvox/lzh_header.h"

namespace bench {
namespace {

const char* const kExtensions[] = {".BMP", ".JPG", ".SHG", ".SEG", ".PAL", ".MSK", ".XYZ"};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WriteBigArchive(const std::string& path, int members) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  std::vector<int> order(static_cast<std::size_t>(members));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(17));
  std::vector<std::uint8_t> data;
  for (const int i : order) {
    arvox::LzhHeader header;
    std::snprintf(header.name, sizeof header.name, "%c%05d%s", 'A' + i % 26, i, kExtensions[i % 7]);
    header.nameLength = static_cast<std::uint8_t>(std::strlen(header.name));
    data.assign(static_cast<std::size_t>(64 + i % 100), static_cast<std::uint8_t>('a' + i % 26));
    arvox::SetMethod(header, archive::kLzhStoredMethod);
    header.packedSize = header.originalSize = static_cast<std::uint32_t>(data.size());
    header.timeStamp = 0x5A210000;
    header.crc = arvox::Crc16Update(0, data.data(), data.size());
    std::uint8_t bytes[arvox::kMaxHeaderLength];
    const std::size_t length = arvox::WriteLzhHeader(header, bytes);
    std::fwrite(bytes, 1, length, out.get());
    std::fwrite(data.data(), 1, data.size(), out.get());
  }
  std::fputc(0, out.get());
  return std::fflush(out.get()) == 0 && !std::ferror(out.get());
}

}  // namespace bench
