#include "arvox/member_writer.h"

#include "arvox/member_codec.h"
#include "arvox/os_files.h"

namespace arvox {

ArcError WriteMember(std::FILE* source, std::uint32_t size, LzhHeader& header, std::FILE* out,
                     Lh5Effort effort) {
  SetMethod(header, archive::kLzhStoredMethod);
  std::uint8_t raw[kMaxHeaderLength];
  const long long start = PositionOf(out);
  const std::size_t length = WriteLzhHeader(header, raw);
  if (start < 0 || std::fwrite(raw, 1, length, out) != length) return ArcError::writeFailed;
  if (const ArcError e = PackMember(source, size, out, header, effort); e != ArcError::none) {
    return e;
  }
  const long long end = PositionOf(out);
  WriteLzhHeader(header, raw);
  if (end < 0 || !SeekTo(out, start) || std::fwrite(raw, 1, length, out) != length ||
      !SeekTo(out, end)) {
    return ArcError::writeFailed;
  }
  return ArcError::none;
}

}  // namespace arvox
