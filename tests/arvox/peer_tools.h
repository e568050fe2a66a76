// Debian's LZH tools as the archive tests' peers: whether one is installed,
// and a command run through the shell with its output dropped.
#pragma once

#include <cstdlib>
#include <string>

namespace arvox_test {

inline bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's exit status as std::system gives it (0 for success).
inline int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

}  // namespace arvox_test
