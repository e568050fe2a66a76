#include "dialog/directory_snapshot.h"

#include "archive/archive_reader.h"
#include "archive/entry_filter.h"
#include "archive/file_kind.h"
#include "dialog/file_time.h"

namespace {

// A write time is taken to prove nothing until it lies this far behind the
// walk: the coarsest file system keeps it to 2 seconds, and a change made
// within the same tick would not move it.
constexpr ULONGLONG kStampGrain = 3ull * 10'000'000;  // 100 ns units

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow &&
         a.sizeHigh == b.sizeHigh && a.sizeLow == b.sizeLow &&
         Ticks(a.created) == Ticks(b.created) && Ticks(a.written) == Ticks(b.written);
}

// False when the file cannot be opened.
bool StampOf(const char* path, FileStamp& stamp) {
  HANDLE file = CreateFileA(path, FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  if (!known) return false;
  stamp = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
           info.nFileSizeHigh,        info.nFileSizeLow,   info.ftCreationTime,
           info.ftLastWriteTime};
  return true;
}

std::uint16_t KeepEntry(const std::uint8_t* header, std::uint32_t, std::uint32_t, const char* name,
                        std::uint32_t context) {
  auto& entries = *reinterpret_cast<std::vector<DirectoryEntry>*>(static_cast<UINT_PTR>(context));
  entries.push_back({name, archive::HasMemberMark(header), archive::FileKind(name)});
  return 0;
}

}  // namespace

void RefreshDirectory(DirectorySnapshot& snapshot, const char* path) {
  FileStamp before;
  const bool opened = StampOf(path, before);
  if (snapshot.provable && opened && snapshot.path == path && SameStamp(before, snapshot.stamp)) return;

  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::vector<DirectoryEntry> entries;
  // The context carries a pointer: Win32 pointers are 32-bit values.
  if (opened)
    archive::EnumArchive(path, nullptr, KeepEntry,
                         static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(&entries)));
  FileStamp after;
  // A file that changed during the walk, or so lately that its stamp has not
  // moved yet, is walked again next time.
  snapshot.provable = opened && StampOf(path, after) && SameStamp(after, before) &&
                      Ticks(before.written) + kStampGrain < Ticks(now);
  snapshot.stamp = before;
  if (snapshot.path != path || entries != snapshot.entries) {
    snapshot.path = path;
    snapshot.entries = std::move(entries);
    ++snapshot.generation;
  }
}
