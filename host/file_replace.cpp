#include "host/file_replace.h"

#include <windows.h>

namespace pbhost {

std::string MakeTempFile(const std::string& folder) {
  char name[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), "pbh", 0, name) == 0) return {};
  return name;
}

bool MoveIntoPlace(const std::string& temp, const std::string& target) {
  if (MoveFileExA(temp.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(temp.c_str());
  return false;
}

std::string FolderOf(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

std::string LastComponent(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string SystemErrorText(unsigned long code) {
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                 text, sizeof text, nullptr);
  std::string message = text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' '))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace pbhost
