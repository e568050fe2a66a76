#include "arvox/member_writer.h"

#include <cstring>

#include "arvox/member_codec.h"

namespace arvox {

ArcError WriteMember(std::FILE* source, std::uint32_t size, LzhHeader& header, std::FILE* out) {
  std::memcpy(header.method, "-lh0-", 6);
  std::uint8_t raw[kMaxHeaderLength];
  const long start = std::ftell(out);
  const std::size_t length = WriteLzhHeader(header, raw);
  if (start < 0 || std::fwrite(raw, 1, length, out) != length) return ArcError::writeFailed;
  if (const ArcError e = PackMember(source, size, out, header); e != ArcError::none) return e;
  WriteLzhHeader(header, raw);
  if (std::fseek(out, start, SEEK_SET) != 0 || std::fwrite(raw, 1, length, out) != length ||
      std::fseek(out, 0, SEEK_END) != 0) {
    return ArcError::writeFailed;
  }
  return ArcError::none;
}

}  // namespace arvox
