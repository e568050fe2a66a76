// Files for Windows tests: a fresh folder that goes away again, and whole
// files written and read back.
#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace testsupport {

void WriteFile(const std::string& path, const std::string& bytes);
// Writes the file `name` ("ART\\SKY.BMP": folders before "\\") below `folder`,
// making its folders.
void WriteFileBelow(const TempFolder& folder, const std::string& name, const std::string& bytes);
std::string ReadFile(const std::string& path);  // "" when missing
bool FileExists(const std::string& path);

// Puts the file's last write a day back.
void DateBack(const std::string& path);

}  // namespace testsupport
