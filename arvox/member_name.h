// What a member may be called: the stored name of a file path, the names
// that are safe to write into a folder, and those the editor lists whole.
#pragma once

#include <cstddef>
#include <string>

namespace arvox {

// The name upper-cased (code page 1252), with "/" taken as "\", so that names
// compare letter case aside and whichever separator another packer stored,
// as the archive's readers list them.
std::string NameKey(const char* name);

// True for a name that is written as it is and inside the folder it is
// written to on either system: folders and name separated by "\" or "/",
// each part without a trailing dot or blank, which Windows drops (so neither
// "." nor ".."), not empty (so no leading separator), without a drive or
// stream colon or a control character, and no device name such as CON or
// LPT1.
bool IsSafeMemberName(const char* name);

// True for a stored name of `length` bytes that the editor's list shows
// whole: it takes at most the 38 name bytes of its 60-byte header block, and
// ends a name at a zero byte.
bool ListedWhole(const char* name, std::size_t length);

// A stored name that IsSafeMemberName passes as a relative path of the
// system: its parts separated by the system's separator.
std::string LocalPath(const char* name);

// The name a file added from `path` is stored under (see Naming): with
// `withFolders`, a relative path with its folders, "\" between them and
// leading "." parts left out; otherwise the last path component.
std::string StoredName(const char* path, bool withFolders);

}  // namespace arvox
