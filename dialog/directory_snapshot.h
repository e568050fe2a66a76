// A baggage file's directory as the walk last reported it, kept between the
// Files page's refills only while the file is proven unchanged since: the
// same file (volume and file index), size, creation and write times, and a
// write time old enough that a change made since would have moved it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct DirectoryEntry {
  std::string name;     // as the walk reports it, upper-cased
  bool member;          // false for the whole-file entry
  std::uint16_t kind;   // FileKind of the name
  bool operator==(const DirectoryEntry&) const = default;
};

struct FileStamp {
  DWORD volume = 0;
  DWORD indexHigh = 0, indexLow = 0;
  DWORD sizeHigh = 0, sizeLow = 0;
  FILETIME created{}, written{};
};

struct DirectorySnapshot {
  std::string path;
  FileStamp stamp;
  bool provable = false;  // the stamp proves a later look at the file unchanged
  std::vector<DirectoryEntry> entries;  // in the directory's order
  // Counts the changes of `entries`; what is kept beside them is valid for
  // one generation.
  std::uint32_t generation = 0;
};

// Makes `snapshot` the directory of the file at `path` as it is now: kept
// when the file is proven unchanged, walked again otherwise. A file that
// cannot be opened has no entries.
void RefreshDirectory(DirectorySnapshot& snapshot, const char* path);
