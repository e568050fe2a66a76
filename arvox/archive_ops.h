// Changes and checks LZH archives. Every change writes the new archive beside
// the old one and puts it in place only when complete, so a failure leaves the
// old archive byte for byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arvox/arc_error.h"

namespace arvox {

// Stores the file at `filePath` under its last path component (after the last
// "\", "/" or ":"), packed with -lh5- or stored with -lh0- when packing does
// not pay. A member of that name, letter case aside, is replaced in its place;
// otherwise the new member goes last. A missing archive is created.
ArcError AddFile(const char* archivePath, const char* filePath);

// Adds `count` files in one rewrite of the archive, as AddFile one after the
// other would: a later file of a name replaces an earlier one. On failure
// nothing is changed, and `failedIndex` (may be null) gets the index of the
// file at fault, or `count` when the archive itself is.
ArcError AddFiles(const char* archivePath, const char* const* filePaths, std::size_t count,
                  std::size_t* failedIndex);

// Writes the member named `memberName` (letter case aside) to a file of that
// name in `folder` (nullptr or "" for the current directory), replacing an
// existing file only as a whole. Names with a drive, a separator, "..", or a
// device name are refused, never reduced.
ArcError ExtractMember(const char* archivePath, const char* memberName,
                       const char* folder);

// Removes the member named `nameOrPath` (letter case aside), or, when no member
// has that whole name, the one named by its last path component.
ArcError DeleteMember(const char* archivePath, const char* nameOrPath);

// Unpacks every member and checks its CRC; `memberCount` (may be null) gets
// the members checked.
ArcError TestArchive(const char* archivePath, std::uint32_t* memberCount);

}  // namespace arvox
