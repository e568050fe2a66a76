#include "arvox/archive_walk.h"

#include <algorithm>
#include <cstring>

#include "archive/lzh_format.h"
#include "archive/lzh_levels.h"
#include "arvox/os_files.h"

namespace arvox {
namespace {

ArcError FromHeaderStatus(HeaderStatus status) {
  switch (status) {
    case HeaderStatus::ok: return ArcError::none;
    case HeaderStatus::truncated: return ArcError::headerTruncated;
    case HeaderStatus::tooSmall: return ArcError::headerTooSmall;
    case HeaderStatus::badChecksum: return ArcError::headerChecksum;
    case HeaderStatus::otherLevel: return ArcError::levelUnknown;
    case HeaderStatus::nameTooLong: return ArcError::nameTooLong;
    case HeaderStatus::tooLarge: return ArcError::memberTooLarge;
  }
  return ArcError::headerTruncated;
}

// Gaps up to this size are read through rather than sought over: a seek is a
// system call and drops what the stream holds, and most members are small.
constexpr long long kReadThrough = 4096;

}  // namespace

bool InEditorForm(const LzhHeader& header) {
  return header.level == 0 && (HasMethod(header, archive::kLzhLh5Method) ||
                               HasMethod(header, archive::kLzhStoredMethod));
}

ArcError ArchiveWalk::Open(const char* path) {
  // A folder, a device or a pipe is no archive.
  bool other = false;
  file_.Adopt(OpenRegularFile(path, other));
  if (!file_.is_open()) return other ? ArcError::notLzhArchive : ArcError::archiveOpen;
  return Start();
}

ArcError ArchiveWalk::Open(std::FILE* file) {
  file_.Adopt(file);
  return SeekTo(file, 0) ? Start() : ArcError::archiveRead;
}

ArcError ArchiveWalk::Start() {
  length_ = FileLength(file_.get());
  if (length_ < 0) return ArcError::archiveRead;
  at_ = -1;
  buffer_.resize(kCopyBufferSize);
  return FindArchive();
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
    if (!SeekTo(file, position)) return false;
  }
  at_ = position;
  return true;
}

// Reads the header at `at` whole, as far as the file holds it, into header_.
bool ArchiveWalk::ReadHeaderAt(long long at) {
  header_.clear();
  if (!SeekTo(file_.get(), at)) return false;
  archive::ReadWholeLzhHeader(header_, [&](std::uint8_t* data, std::size_t size) {
    return std::fread(data, 1, size, file_.get());
  });
  return !std::ferror(file_.get());
}

bool ArchiveWalk::IsMemberHeaderAt(long long at) {
  LzhHeader header;
  std::size_t length = 0;
  return ReadHeaderAt(at) && !header_.empty() && header_[0] != 0 &&
         ParseAnyLevelHeader(header_.data(), header_.size(), header, length) == HeaderStatus::ok;
}

// The archive starts at the file's first byte, or, in a self-extracting
// program, at the first sound member header after the program, as lhasa
// finds it: within the first 64 KiB, a method "-lh?-", "-lz?-" or "-pm?-".
// The empty file and the single end mark are empty archives.
ArcError ArchiveWalk::FindArchive() {
  start_ = next_ = 0;
  std::vector<std::uint8_t> lead(
      static_cast<std::size_t>(std::min<long long>(length_, kProgramSearchLength + 7)));
  if (std::fread(lead.data(), 1, lead.size(), file_.get()) != lead.size()) {
    return ArcError::archiveRead;
  }
  const auto hasMethodAt = [&](std::size_t at) {
    const std::uint8_t* m = lead.data() + at + archive::kLzhMethodAt;
    return m[0] == '-' && m[4] == '-' &&
           ((m[1] == 'l' && (m[2] == 'h' || m[2] == 'z')) || (m[1] == 'p' && m[2] == 'm'));
  };
  if (lead.size() <= 1) {
    return lead.empty() || lead[0] == 0 ? ArcError::none : ArcError::notLzhArchive;
  }
  if (lead.size() >= 7 && hasMethodAt(0)) return ArcError::none;
  for (std::size_t at = 1; at + 7 <= lead.size(); ++at) {
    if (hasMethodAt(at) && IsMemberHeaderAt(static_cast<long long>(at))) {
      start_ = next_ = static_cast<long long>(at);
      return ArcError::none;
    }
  }
  return ArcError::notLzhArchive;
}

ArcError ArchiveWalk::Next(Member& member, bool& end) {
  end = false;
  std::FILE* file = file_.get();
  if (!MoveTo(next_)) return ArcError::archiveRead;
  at_ = -1;
  header_.resize(1);
  if (std::fread(header_.data(), 1, 1, file) == 0 || header_[0] == 0) {
    if (std::ferror(file)) return ArcError::archiveRead;
    end = true;
    return ArcError::none;
  }
  // The first bytes tell the level, and with it how to find the header's end.
  archive::ReadWholeLzhHeader(header_, [&](std::uint8_t* data, std::size_t size) {
    return std::fread(data, 1, size, file);
  });
  if (std::ferror(file)) return ArcError::archiveRead;
  at_ = next_ + static_cast<long long>(header_.size());
  std::size_t length = 0;
  const HeaderStatus status =
      ParseAnyLevelHeader(header_.data(), header_.size(), member.header, length);
  if (status != HeaderStatus::ok) return FromHeaderStatus(status);
  member.rawLength = member.header.level == 0 ? length : 0;
  std::memcpy(member.raw, header_.data(), member.rawLength);
  data_ = next_ + static_cast<long long>(length);
  if (member.header.packedSize > length_ - data_) return ArcError::dataTruncated;
  next_ = data_ + member.header.packedSize;
  return MoveTo(data_) ? ArcError::none : ArcError::archiveRead;
}

ArcError ArchiveWalk::Copy(const Member& member, std::FILE* out) {
  if (!InEditorForm(member.header)) return ArcError::headerLevel;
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
