// Changes and checks LZH archives. Every change holds the archive's lock from
// reading it to putting the new one in place, writes the new archive beside
// the old one (the file a link points to) with its access rights, and puts it
// in place only when complete, so a failure leaves the old archive byte for
// byte as it was. Changes refuse a read-only archive and a file that is no
// complete archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "arvox/arc_error.h"
#include "arvox/codec/lh5.h"

namespace arvox {

// The member at which a test or an extraction failed, so that a message can
// name it and its method (a method not read, damaged data, a CRC).
struct FailedMember {
  std::string name;
  std::string method;
};

// What name a file added from a path is stored under.
enum class Naming {
  lastComponent,  // the text after the last "\", "/" or ":"
  // A relative path with folders ("A\B\C.BMP") as given, with "\" between
  // its parts, as LZH packers store one; a full path (a drive, a leading
  // separator), a bare name or a path that leads up ("..") as lastComponent.
  relativePath,
};

// Stores the regular file at `filePath` under the name `naming` gives, which
// must be a name that extraction writes and that the editor lists whole,
// packed with -lh5- or stored with -lh0- when packing does not pay. A member
// of that name, letter case aside, is replaced in its place; otherwise the new
// member goes last. A missing archive is created.
ArcError AddFile(const char* archivePath, const char* filePath,
                 Naming naming = Naming::lastComponent);

// Adds `count` files in one rewrite of the archive, as AddFile one after the
// other would: a later file of a name replaces an earlier one. On failure
// nothing is changed, and `failedIndex` (may be null) gets the index of the
// file at fault, or `count` when the archive itself is. `effort` as for
// Lh5Encode; the editor's adds take the normal one.
ArcError AddFiles(const char* archivePath, const char* const* filePaths, std::size_t count,
                  std::size_t* failedIndex, Lh5Effort effort = Lh5Effort::normal,
                  Naming naming = Naming::lastComponent);

// Writes the member named `memberName` (letter case aside, "/" taken as "\")
// to a file of that name in `folder` (nullptr or "" for the current
// directory), replacing an existing file only as a whole. A member in a
// folder ("A\B\C.BMP") goes to A/B/C.BMP there, the folders made as needed.
// Names that could lead elsewhere (a drive, a leading separator, an empty
// part, "..", a device name, a part ending in a dot or a blank) are refused,
// never reduced; so are members larger than the space free in the folder.
ArcError ExtractMember(const char* archivePath, const char* memberName,
                       const char* folder);

// How an extraction names its files and meets files there.
struct ExtractOptions {
  // Each file under the name the archive stores (letter case, separators),
  // not under the name asked for.
  bool storedNames = false;
  // A file at a target, but for what a killed extraction left (the mark of
  // unfinished files without the lock), is kept: fileExists, `failed` naming
  // the member.
  bool keepExisting = false;
};

// Extracts `count` members in one walk of the archive, as ExtractMember each
// would, all or nothing: a file that replaces another is written beside it and
// put in place only when every member is written, a new one is written in
// place and removed again on failure or interruption, so that on failure no
// file is written. `failedIndex` (may be null) gets the index of the name at
// fault, or `count`; `failed` (may be null) the member at fault once it was
// found in the archive. Folders made for the members go again on failure or
// interruption.
ArcError ExtractMembers(const char* archivePath, const char* const* memberNames,
                        std::size_t count, const char* folder, std::size_t* failedIndex,
                        FailedMember* failed = nullptr, const ExtractOptions& options = {});

// Removes the member named `nameOrPath` (letter case aside), or, when no member
// has that whole name, the one named by its last path component.
ArcError DeleteMember(const char* archivePath, const char* nameOrPath);

// Removes `count` members in one rewrite, as DeleteMember each would; a name
// given twice removes two members of that name. On failure nothing is changed,
// and `failedIndex` (may be null) gets the index of the name at fault, or
// `count` when the archive itself is.
ArcError DeleteMembers(const char* archivePath, const char* const* namesOrPaths,
                       std::size_t count, std::size_t* failedIndex);

// The method of the member named `memberName` (letter case aside), or ""
// when the archive cannot be read or holds no such member: for a report of
// error 9 that names it.
std::string MemberMethod(const char* archivePath, const char* memberName);

// Unpacks every member and checks its CRC; `memberCount` (may be null) gets
// the members checked, `failed` (may be null) the member that failed.
ArcError TestArchive(const char* archivePath, std::uint32_t* memberCount,
                     FailedMember* failed = nullptr);

}  // namespace arvox
