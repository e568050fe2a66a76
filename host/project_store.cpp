#include "host/project_store.h"

#include <windows.h>

#include "host/file_replace.h"

namespace pbhost {

bool LoadProjectFile(const std::string& path, ProjectParse& result, std::string& error) {
  result = {};
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return true;
    error = "cannot read " + path + ": " + SystemErrorText(code);
    return false;
  }
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0)
    text.append(chunk, got);
  DWORD code = GetLastError();
  CloseHandle(file);
  if (!ok) {
    error = "cannot read " + path + ": " + SystemErrorText(code);
    return false;
  }
  result = ParseProject(text);
  return true;
}

bool SaveProjectFile(const std::string& path, const Project& project, std::string& error) {
  std::string temp = MakeTempFile(FolderOf(path));
  if (temp.empty()) {
    error = "cannot write beside " + path + ": " + SystemErrorText(GetLastError());
    return false;
  }
  std::string text = WriteProject(project);
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  bool ok = file != INVALID_HANDLE_VALUE &&
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  DWORD code = GetLastError();
  if (file != INVALID_HANDLE_VALUE) ok = CloseHandle(file) && ok;
  if (!ok) {
    DeleteFileA(temp.c_str());
    error = "cannot write " + path + ": " + SystemErrorText(code);
    return false;
  }
  if (!MoveIntoPlace(temp, path)) {
    error = "cannot replace " + path + ": " + SystemErrorText(GetLastError());
    return false;
  }
  return true;
}

}  // namespace pbhost
