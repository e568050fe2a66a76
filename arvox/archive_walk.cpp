#include "arvox/archive_walk.h"

#include <cstring>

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

// Gaps up to this size are read through rather than sought over: a seek is a
// system call and drops what the stream holds, and most members are small.
constexpr long long kReadThrough = 4096;

}  // namespace

ArcError ArchiveWalk::Open(const char* path) {
  if (!file_.Open(path, "rb")) return ArcError::archiveOpen;
  length_ = FileLength(file_.get());
  next_ = 0;
  at_ = -1;
  buffer_.resize(kCopyBufferSize);
  return length_ < 0 ? ArcError::archiveRead : ArcError::none;
}

bool ArchiveWalk::MoveTo(long long position) {
  if (position == at_) return true;
  std::FILE* file = file_.get();
  if (at_ >= 0 && position > at_ && position - at_ <= kReadThrough) {
    const auto gap = static_cast<std::size_t>(position - at_);
    at_ = -1;
    if (std::fread(buffer_.data(), 1, gap, file) != gap) return false;
  } else {
    at_ = -1;
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) return false;
  }
  at_ = position;
  return true;
}

ArcError ArchiveWalk::Next(Member& member, bool& end) {
  end = false;
  std::FILE* file = file_.get();
  if (!MoveTo(next_)) return ArcError::archiveRead;
  at_ = -1;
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
  at_ = next_ + static_cast<long long>(got);
  std::size_t length = 0;
  const HeaderStatus status = ParseAnyLevelHeader(header_.data(), got, member.header, length);
  if (status != HeaderStatus::ok) return FromHeaderStatus(status);
  member.rawLength = member.header.level == 0 ? length : 0;
  std::memcpy(member.raw, header_.data(), member.rawLength);
  data_ = next_ + static_cast<long long>(length);
  if (member.header.packedSize > length_ - data_) return ArcError::dataTruncated;
  next_ = data_ + member.header.packedSize;
  return MoveTo(data_) ? ArcError::none : ArcError::archiveRead;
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
  if (!MoveTo(data_)) return ArcError::archiveRead;
  at_ = -1;
  std::uint32_t left = member.header.packedSize;
  while (left > 0) {
    const std::size_t chunk = left < buffer_.size() ? left : buffer_.size();
    if (std::fread(buffer_.data(), 1, chunk, file_.get()) != chunk) return ArcError::archiveRead;
    if (std::fwrite(buffer_.data(), 1, chunk, out) != chunk) return ArcError::writeFailed;
    left -= static_cast<std::uint32_t>(chunk);
  }
  at_ = next_;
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
