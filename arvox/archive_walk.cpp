#include "arvox/archive_walk.h"

#include <cstring>

#include "arvox/os_files.h"

namespace arvox {
namespace {

ArcError FromHeaderStatus(HeaderStatus status) {
  switch (status) {
    case HeaderStatus::ok: return ArcError::none;
    case HeaderStatus::truncated: return ArcError::headerTruncated;
    case HeaderStatus::tooSmall: return ArcError::headerTooSmall;
    case HeaderStatus::badChecksum: return ArcError::headerChecksum;
    case HeaderStatus::otherLevel: return ArcError::headerLevel;
    case HeaderStatus::nameTooLong: return ArcError::nameTooLong;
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
  if (!SeekTo(file, next_)) return ArcError::archiveRead;
  header_.resize(kHeaderFixedSize);
  std::size_t got = std::fread(header_.data(), 1, 1, file);
  if (got == 0 || header_[0] == 0) {
    if (std::ferror(file)) return ArcError::archiveRead;
    end = true;
    return ArcError::none;
  }
  // The first bytes tell the level, and with it how to find the header's end.
  for (std::size_t want = kHeaderFixedSize; want > got;
       want = LzhHeaderExtent(header_.data(), got)) {
    header_.resize(want);
    const std::size_t read = std::fread(header_.data() + got, 1, want - got, file);
    got += read;
    if (got < want) break;
  }
  if (std::ferror(file)) return ArcError::archiveRead;
  std::size_t length = 0;
  const HeaderStatus status = ParseAnyLevelHeader(header_.data(), got, member.header, length);
  if (status != HeaderStatus::ok) return FromHeaderStatus(status);
  member.rawLength = member.header.level == 0 ? length : 0;
  std::memcpy(member.raw, header_.data(), member.rawLength);
  const long long data = next_ + static_cast<long long>(length);
  if (member.header.packedSize > length_ - data) return ArcError::dataTruncated;
  next_ = data + member.header.packedSize;
  if (!SeekTo(file, data)) return ArcError::archiveRead;
  return ArcError::none;
}

ArcError ArchiveWalk::Copy(const Member& member, std::FILE* out) {
  if (member.header.level != 0) return ArcError::headerLevel;
  if (std::fwrite(member.raw, 1, member.rawLength, out) != member.rawLength) {
    return ArcError::writeFailed;
  }
  return CopyData(member, out);
}

ArcError ArchiveWalk::CopyAtLevel0(const Member& member, std::FILE* out) {
  if (member.header.level == 0) return Copy(member, out);
  std::uint8_t header[kMaxHeaderLength];
  const std::size_t length = WriteLzhHeader(member.header, header);
  if (std::fwrite(header, 1, length, out) != length) return ArcError::writeFailed;
  return CopyData(member, out);
}

ArcError ArchiveWalk::CopyData(const Member& member, std::FILE* out) {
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

ArcError ArchiveWalk::ForEach(const std::function<ArcError(const Member&)>& visit) {
  Member member;
  for (bool end = false;;) {
    if (const ArcError e = Next(member, end); e != ArcError::none) return e;
    if (end) return ArcError::none;
    if (const ArcError e = visit(member); e != ArcError::none) return e;
  }
}

}  // namespace arvox
