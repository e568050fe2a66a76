#include "archive/regular_file.h"

#include <filesystem>
#include <system_error>

namespace archive {

bool IsNoRegularFile(const char* path) noexcept {
  try {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
  } catch (...) {
    // MinGW's library converts narrow paths as UTF-8 and throws on others.
    return false;
  }
}

}  // namespace archive
