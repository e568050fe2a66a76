#include "arvox/archive_walk.h"

#include <vector>

namespace arvox {
namespace {

ArcError FromHeaderStatus(HeaderStatus status) {
  switch (status) {
    case HeaderStatus::ok: return ArcError::none;
    case HeaderStatus::truncated: return ArcError::headerTruncated;
    case HeaderStatus::tooSmall: return ArcError::headerTooSmall;
    case HeaderStatus::badChecksum: return ArcError::headerChecksum;
    case HeaderStatus::notLevel0: return ArcError::headerLevel;
  }
  return ArcError::headerTruncated;
}

}  // namespace

ArcError ArchiveWalk::Open(const char* path) {
  if (!file_.Open(path, "rb")) return ArcError::archiveOpen;
  length_ = FileLength(file_.get());
  next_ = 0;
  return length_ < 0 ? ArcError::archiveRead : ArcError::none;
}

ArcError ArchiveWalk::Next(Member& member, bool& end) {
  end = false;
  std::FILE* file = file_.get();
  if (std::fseek(file, static_cast<long>(next_), SEEK_SET) != 0) return ArcError::archiveRead;
  std::uint8_t* raw = member.raw;
  if (std::fread(raw, 1, 1, file) == 0 || raw[0] == 0) {
    if (std::ferror(file)) return ArcError::archiveRead;
    end = true;
    return ArcError::none;
  }
  const std::size_t want = std::size_t{raw[0]} + 1;
  const std::size_t got = std::fread(raw + 1, 1, want, file);
  if (got != want && std::ferror(file)) return ArcError::archiveRead;
  const HeaderStatus status = ParseLzhHeader(raw, got + 1, member.header, member.rawLength);
  if (status != HeaderStatus::ok) return FromHeaderStatus(status);
  const long long data = next_ + static_cast<long long>(member.rawLength);
  if (member.header.packedSize > length_ - data) return ArcError::dataTruncated;
  next_ = data + member.header.packedSize;
  return ArcError::none;
}

ArcError ArchiveWalk::Copy(const Member& member, std::FILE* out) {
  if (std::fwrite(member.raw, 1, member.rawLength, out) != member.rawLength) {
    return ArcError::writeFailed;
  }
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  std::uint32_t left = member.header.packedSize;
  while (left > 0) {
    const std::size_t chunk = left < buffer.size() ? left : buffer.size();
    if (std::fread(buffer.data(), 1, chunk, file_.get()) != chunk) return ArcError::archiveRead;
    if (std::fwrite(buffer.data(), 1, chunk, out) != chunk) return ArcError::writeFailed;
    left -= static_cast<std::uint32_t>(chunk);
  }
  return ArcError::none;
}

}  // namespace arvox
