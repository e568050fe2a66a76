// The header parsers over any bytes: a header of any level that they accept
// must write back as level 0 to bytes that parse to the same fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arvox/lzh_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arvox::LzhHeader header;
  std::size_t length = 0;
  const arvox::HeaderStatus level0 = arvox::ParseLzhHeader(data, size, header, length);
  if (level0 == arvox::HeaderStatus::ok && length > arvox::kMaxHeaderLength) std::abort();
  if (arvox::LzhHeaderExtent(data, size) > arvox::kMaxAnyLevelHeaderLength + 1) std::abort();
  if (arvox::ParseAnyLevelHeader(data, size, header, length) != arvox::HeaderStatus::ok) return 0;
  if (length > size || length > arvox::kMaxAnyLevelHeaderLength) std::abort();
  if (std::memchr(header.name, 0, sizeof header.name) == nullptr) std::abort();
  if (std::strlen(header.name) > arvox::kMaxMemberNameLength) return 0;

  std::uint8_t written[arvox::kMaxHeaderLength];
  std::size_t writtenLength = arvox::WriteLzhHeader(header, written);
  if (writtenLength > sizeof written) std::abort();
  arvox::LzhHeader again;
  std::size_t againLength = 0;
  if (arvox::ParseLzhHeader(written, writtenLength, again, againLength) != arvox::HeaderStatus::ok ||
      againLength != writtenLength || again.packedSize != header.packedSize ||
      again.originalSize != header.originalSize || again.crc != header.crc ||
      std::strcmp(again.name, header.name) != 0 || std::strcmp(again.method, header.method) != 0)
    std::abort();
  return 0;
}
