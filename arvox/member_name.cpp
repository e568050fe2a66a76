#include "arvox/member_name.h"

#include <cstring>
#include <string>

#include "archive/ansi_case.h"
#include "archive/archive_reader.h"

namespace arvox {
namespace {

bool IsDeviceName(const char* name) {
  // Windows opens these devices whatever the extension.
  std::string stem(name, std::strcspn(name, "."));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  archive::AnsiUpper(stem.data());
  static const char* const kDevices[] = {"CON",    "PRN",    "AUX",    "NUL",
                                         "CLOCK$", "CONIN$", "CONOUT$"};
  for (const char* device : kDevices) {
    if (stem == device) return true;
  }
  // COM0 to COM9 and LPT0 to LPT9, and with the superscript digits of code
  // page 1252 (B9, B2, B3), which Windows takes for 1, 2 and 3.
  const auto digit = static_cast<unsigned char>(stem.size() == 4 ? stem[3] : 0);
  return (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         ((digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3);
}

}  // namespace

std::string NameKey(const char* name) {
  std::string key = name;
  archive::AnsiUpper(key.data());
  return key;
}

bool IsSafeMemberName(const char* name) {
  // Windows drops trailing dots and blanks, so "..", ". ." and "" are alike,
  // and "X." or "X " would be written as "X".
  const std::size_t length = std::strlen(name);
  if (length == 0 || name[length - 1] == '.' || name[length - 1] == ' ') return false;
  for (const char* p = name; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
  }
  return !IsDeviceName(name);
}

bool ListedWhole(const char* name, std::size_t length) {
  return length <= archive::kMaxBlockNameLength && std::memchr(name, 0, length) == nullptr;
}

}  // namespace arvox
