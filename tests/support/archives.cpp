#include "tests/support/archives.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "arvox/archive_ops.h"
#include "tests/support/files.h"

namespace testsupport {

void WriteArchive(const std::string& path, const std::vector<Member>& members) {
  TempFolder staging;
  for (const Member& member : members) WriteFileBelow(staging, member.name, member.bytes);
  DeleteFileA(path.c_str());
  if (members.empty()) {
    WriteFile(path, std::string(1, '\0'));
    return;
  }
  // Added by their names from the staging folder, so that a member keeps its
  // folders.
  std::vector<const char*> names;
  for (const Member& member : members) names.push_back(member.name.c_str());
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof previous, previous);
  SetCurrentDirectoryA(staging.path().c_str());
  const arvox::ArcError added = arvox::AddFiles(path.c_str(), names.data(), names.size(), nullptr,
                                                arvox::Lh5Effort::normal,
                                                arvox::Naming::relativePath);
  SetCurrentDirectoryA(previous);
  ASSERT_EQ(added, arvox::ArcError::none) << path;
}

}  // namespace testsupport
