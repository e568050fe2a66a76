#include "tests/support/temp_folder.h"

#include <filesystem>
#include <random>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // Test programs run side by side: a name another one holds is passed over.
  std::random_device seed;
  std::mt19937_64 names(seed());
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    const fs::path folder = base / ("pbred-test-" + std::to_string(names()));
    if (fs::create_directory(folder)) {
      path_ = folder.string();
      return;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;  // a folder that cannot go stays behind; the test is over
  fs::remove_all(path_, ignored);
}

std::string TempFolder::operator/(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

}  // namespace testsupport
