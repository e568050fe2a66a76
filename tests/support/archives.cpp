#include "tests/support/archives.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "arvox/archive_ops.h"
#include "tests/support/files.h"

namespace testsupport {

void WriteArchive(const std::string& path, const std::vector<Member>& members) {
  TempFolder staging;
  std::vector<std::string> files;
  for (const Member& member : members) {
    files.push_back(staging / member.name);
    WriteFile(files.back(), member.bytes);
  }
  std::vector<const char*> paths;
  for (const std::string& file : files) paths.push_back(file.c_str());
  DeleteFileA(path.c_str());
  if (members.empty()) {
    WriteFile(path, std::string(1, '\0'));
    return;
  }
  ASSERT_EQ(arvox::AddFiles(path.c_str(), paths.data(), paths.size(), nullptr), arvox::ArcError::none)
      << path;
}

}  // namespace testsupport
