// Whole-file replacement: new content is written under a temporary name in the
// same folder and renamed over the target only once it is complete.
#pragma once

#include <string>

namespace pbhost {

// A fresh, unique file name in folder (the file is created empty), or "".
std::string MakeTempFile(const std::string& folder);

// Moves temp over target, replacing it; deletes temp when that fails.
bool MoveIntoPlace(const std::string& temp, const std::string& target);

// The folder part of a path: everything before its last separator.
std::string FolderOf(const std::string& path);

// The last component of a path: the text after its last separator or colon.
std::string LastComponent(const std::string& path);

// The system's own words for an error code of GetLastError.
std::string SystemErrorText(unsigned long code);

}  // namespace pbhost
