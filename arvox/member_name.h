// What a member may be called: the stored name of a file path, the names
// that are safe to write into a folder, and those the editor lists whole.
#pragma once

#include <cstddef>
#include <string>

namespace arvox {

// The name upper-cased (code page 1252), so that names compare letter case
// aside as the archive's readers do.
std::string NameKey(const char* name);

// True for a name that is written as it is and inside the folder it is
// written to on either system: no trailing dot or blank, which Windows drops
// (so not "." or ".."), no separator, no drive or stream colon, no control
// character, and no device name such as CON or LPT1.
bool IsSafeMemberName(const char* name);

// True for a stored name of `length` bytes that the editor's list shows
// whole: it takes at most the 38 name bytes of its 60-byte header block, and
// ends a name at a zero byte.
bool ListedWhole(const char* name, std::size_t length);

}  // namespace arvox
