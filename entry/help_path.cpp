#include "entry/help_path.h"

#include <cstring>
#include <string_view>

void BuildHelpPath(const char* moduleName, char* helpPath, std::size_t size) {
  const std::string_view name(moduleName);
  const std::size_t slash = name.rfind('\\');
  std::size_t folder = slash == std::string_view::npos ? 0 : slash + 1;
  // A cut-off path would name some other file; the bare name lets the help
  // engine search for it instead.
  if (folder + sizeof kHelpFileName > size) folder = 0;
  std::memcpy(helpPath, name.data(), folder);
  std::memcpy(helpPath + folder, kHelpFileName, sizeof kHelpFileName);
}
