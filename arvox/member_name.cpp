#include "arvox/member_name.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "archive/ansi_case.h"
#include "archive/archive_reader.h"
#include "archive/path_component.h"

namespace arvox {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDeviceName(std::string_view part) {
  // Windows opens these devices whatever the extension.
  std::string stem(part.substr(0, part.find('.')));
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

// One folder or the file name of a stored name.
bool IsSafePart(std::string_view part) {
  // Windows drops trailing dots and blanks, so "..", ". ." and "" are alike,
  // and "X." or "X " would be written as "X".
  if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == ':') return false;
  }
  return !IsDeviceName(part);
}

}  // namespace

std::string NameKey(const char* name) {
  std::string key = name;
  archive::AnsiUpper(key.data());
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  return key;
}

bool IsSafeMemberName(const char* name) {
  const std::string_view text = name;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
    if (!IsSafePart(text.substr(start, end - start))) return false;
    if (end == text.size()) return true;
    start = end + 1;
  }
}

bool ListedWhole(const char* name, std::size_t length) {
  return length <= archive::kMaxBlockNameLength && std::memchr(name, 0, length) == nullptr;
}

std::string LocalPath(const char* name) {
#ifdef _WIN32
  constexpr char kSeparator = '\\';
#else
  constexpr char kSeparator = '/';
#endif
  std::string path = name;
  for (char& c : path) {
    if (IsSeparator(c)) c = kSeparator;
  }
  return path;
}

std::string StoredName(const char* path, bool withFolders) {
  const char* last = archive::LastPathComponent(path);
  const std::string_view text = path;
  // A drive, a stream colon or a leading separator: a full path.
  if (!withFolders || *last == '\0' || text.find(':') != text.npos || IsSeparator(text[0]))
    return last;
  std::string name;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
    const std::string_view part = text.substr(start, end - start);
    if (part == "..") return last;
    if (part != "." || !name.empty()) {
      name += part;
      if (end < text.size()) name += '\\';
    }
    if (end == text.size()) return name;
    start = end + 1;
  }
}

}  // namespace arvox
