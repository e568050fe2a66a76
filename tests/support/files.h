// Files for Windows tests: a fresh folder that goes away again, and whole
// files written and read back.
#pragma once

#include <string>

namespace testsupport {

// A new empty folder under the temporary folder, removed with all it holds at
// the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);  // "" when missing
bool FileExists(const std::string& path);

}  // namespace testsupport
