#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "archive/ansi_case.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/dos_time.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/replacing_file.h"

namespace arvox {
namespace {

// One member to be written: the last file given for its name.
struct NewMember {
  std::size_t index = 0;  // of the file in the caller's list
  const char* path = nullptr;
  bool written = false;
};

std::string Key(const char* name) {
  std::string key = name;
  archive::AnsiUpper(key.data());
  return key;
}

// Checks what can be checked before anything is written.
ArcError CheckFile(const char* path) {
  const std::size_t nameLength = std::strlen(LastPathComponent(path));
  if (nameLength == 0) return ArcError::fileOpen;
  if (nameLength > kMaxMemberNameLength) return ArcError::nameTooLong;
  File source(path, "rb");
  return source.is_open() ? ArcError::none : ArcError::fileOpen;
}

// Packs the file as a new member at the position of `out`.
ArcError WriteNewMember(const char* path, std::FILE* out) {
  File source(path, "rb");
  if (!source.is_open()) return ArcError::fileOpen;
  const long long size = FileLength(source.get());
  if (size < 0) return ArcError::fileRead;
  if (size > 0xFFFFFFFFll) return ArcError::fileTooLarge;

  LzhHeader header;
  const char* name = LastPathComponent(path);
  std::memcpy(header.method, "-lh0-", 6);
  header.timeStamp = DosTimeOfFile(path);
  header.nameLength = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(header.name, name, header.nameLength);

  std::uint8_t raw[kMaxHeaderLength];
  const long start = std::ftell(out);
  const std::size_t length = WriteLzhHeader(header, raw);
  if (start < 0 || std::fwrite(raw, 1, length, out) != length) return ArcError::writeFailed;
  const auto size32 = static_cast<std::uint32_t>(size);
  if (const ArcError e = PackMember(source.get(), size32, out, header); e != ArcError::none) {
    return e;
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

ArcError AddFiles(const char* archivePath, const char* const* filePaths, std::size_t count,
                  std::size_t* failedIndex) {
  const auto fail = [&](std::size_t index, ArcError error) {
    if (failedIndex != nullptr) *failedIndex = index;
    return error;
  };
  // Members in the order of their names' first appearance; a later file of a
  // name replaces an earlier one, as adding them one by one would.
  std::vector<NewMember> members;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < count; ++i) {
    if (const ArcError e = CheckFile(filePaths[i]); e != ArcError::none) return fail(i, e);
    const auto [at, isNew] = byName.emplace(Key(LastPathComponent(filePaths[i])), members.size());
    if (isNew) members.emplace_back();
    members[at->second].index = i;
    members[at->second].path = filePaths[i];
  }
  const auto write = [&](NewMember& added, std::FILE* out) {
    added.written = true;
    const ArcError e = WriteNewMember(added.path, out);
    return e == ArcError::none ? e : fail(added.index, e);
  };

  ArchiveWalk walk;
  std::error_code error;
  const bool exists = std::filesystem::exists(archivePath, error);
  if (exists) {
    if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return fail(count, e);
  }
  ReplacingFile out;
  if (const ArcError e = out.Begin(archivePath); e != ArcError::none) return fail(count, e);

  Member member;
  for (bool end = !exists; !end;) {
    if (const ArcError e = walk.Next(member, end); e != ArcError::none) return fail(count, e);
    if (end) break;
    const auto found = byName.find(Key(member.header.name));
    if (found == byName.end()) {
      if (const ArcError e = walk.Copy(member, out.get()); e != ArcError::none) {
        return fail(count, e);
      }
      continue;
    }
    // The file takes the place of the first member of its name; later ones of
    // that name go, so that the name is left only once.
    NewMember& replacing = members[found->second];
    if (replacing.written) continue;
    if (const ArcError e = write(replacing, out.get()); e != ArcError::none) return e;
  }
  for (NewMember& added : members) {
    if (added.written) continue;
    if (const ArcError e = write(added, out.get()); e != ArcError::none) return e;
  }
  if (std::fputc(0, out.get()) == EOF) return fail(count, ArcError::writeFailed);
  walk.Close();
  if (const ArcError e = out.Commit(); e != ArcError::none) return fail(count, e);
  return ArcError::none;
}

ArcError AddFile(const char* archivePath, const char* filePath) {
  return AddFiles(archivePath, &filePath, 1, nullptr);
}

}  // namespace arvox
