// A fresh folder for a test, native or under Wine: new and empty under the
// system's temporary folder, removed with all it holds at the end.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // The path of `name` in the folder, joined with the system's separator.
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace testsupport
