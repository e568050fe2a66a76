#include <cstring>
#include <filesystem>
#include <system_error>

#include "archive/ansi_case.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/dos_time.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/replacing_file.h"

namespace arvox {
namespace {

// Writes the file as a new member at the position of `out`.
ArcError WriteNewMember(std::FILE* source, std::uint32_t size, LzhHeader header,
                        std::FILE* out) {
  std::uint8_t raw[kMaxHeaderLength];
  const long start = std::ftell(out);
  const std::size_t length = WriteLzhHeader(header, raw);
  if (start < 0 || std::fwrite(raw, 1, length, out) != length) return ArcError::writeFailed;
  if (const ArcError error = PackMember(source, size, out, header); error != ArcError::none) {
    return error;
  }
  // The sizes and the CRC are known only now.
  WriteLzhHeader(header, raw);
  if (std::fseek(out, start, SEEK_SET) != 0 || std::fwrite(raw, 1, length, out) != length ||
      std::fseek(out, 0, SEEK_END) != 0) {
    return ArcError::writeFailed;
  }
  return ArcError::none;
}

}  // namespace

ArcError AddFile(const char* archivePath, const char* filePath) {
  const char* name = LastPathComponent(filePath);
  const std::size_t nameLength = std::strlen(name);
  if (nameLength == 0) return ArcError::fileOpen;
  if (nameLength > kMaxMemberNameLength) return ArcError::nameTooLong;

  File source(filePath, "rb");
  if (!source.is_open()) return ArcError::fileOpen;
  const long long size = FileLength(source.get());
  if (size < 0) return ArcError::fileRead;
  if (size > 0xFFFFFFFFll) return ArcError::fileTooLarge;

  LzhHeader header;
  std::memcpy(header.method, "-lh0-", 6);
  header.timeStamp = DosTimeOfFile(filePath);
  header.nameLength = static_cast<std::uint8_t>(nameLength);
  std::memcpy(header.name, name, nameLength);
  const auto writeNew = [&](std::FILE* out) {
    return WriteNewMember(source.get(), static_cast<std::uint32_t>(size), header, out);
  };

  ArchiveWalk walk;
  std::error_code error;
  const bool exists = std::filesystem::exists(archivePath, error);
  if (exists) {
    if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  }
  ReplacingFile out;
  if (const ArcError e = out.Begin(archivePath); e != ArcError::none) return e;

  bool added = false;
  Member member;
  for (bool end = !exists; !end;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return e;
    if (end) break;
    ArcError e = ArcError::none;
    if (!archive::AnsiEqualNoCase(member.header.name, name)) {
      e = walk.Copy(member, out.get());
    } else if (!added) {
      // The file takes the place of the first member of its name; later ones
      // of that name go, so that the name is left only once.
      added = true;
      e = writeNew(out.get());
    }
    if (e != ArcError::none) return e;
  }
  if (!added) {
    if (const ArcError e = writeNew(out.get()); e != ArcError::none) return e;
  }
  if (std::fputc(0, out.get()) == EOF) return ArcError::writeFailed;
  walk.Close();
  return out.Commit();
}

}  // namespace arvox
