#include "host/baggage.h"

#include <windows.h>

#include <algorithm>

#include "archive/ansi_case.h"
#include "arvox/replacing_file.h"
#include "entry/host_callback.h"
#include "host/file_replace.h"
#include "host/project_file.h"

namespace pbhost {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return archive::AnsiEqualNoCase(a.c_str(), b.c_str());
}

bool NameBefore(const std::string& a, const std::string& b) {
  auto upper = [](const std::string& s) {
    std::string u = s;
    for (char& c : u) c = archive::AnsiUpperChar(c);
    return u;
  };
  std::string ua = upper(a), ub = upper(b);
  return ua != ub ? ua < ub : a < b;
}

bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DropPending(std::vector<std::string>& pending, const std::string& name) {
  std::erase_if(pending, [&](const std::string& p) { return SameName(p, name); });
}

// REMOVED\NAME, or REMOVED\STEM~N.EXT for the first N not yet taken.
bool MoveAside(const std::string& from, const ProjectFolders& folders, const std::string& name) {
  CreateDirectoryA(folders.removed.c_str(), nullptr);
  std::size_t dot = name.find_last_of('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1; n < 10000; ++n) {
    std::string to = folders.removed + "\\" +
                     (n == 1 ? name : stem + "~" + std::to_string(n) + extension);
    if (MoveFileA(from.c_str(), to.c_str())) return true;
    DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length == 0 || length >= sizeof full ? path : std::string(full, length);
}

}  // namespace

ProjectFolders FoldersOf(const std::string& projectFolder) {
  ProjectFolders folders;
  folders.project = FullPath(projectFolder);
  while (folders.project.size() > 3 && (folders.project.back() == '\\' || folders.project.back() == '/'))
    folders.project.pop_back();
  folders.baggage = folders.project + "\\BAGGAGE";
  folders.removed = folders.project + "\\REMOVED";
  return folders;
}

std::vector<std::string> ListBaggage(const ProjectFolders& folders,
                                     const std::vector<std::string>& pending) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folders.baggage + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // An archive's new copy that an update is writing, or that one left
      // when it died, is no baggage.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsSafeBaggageName(name) &&
          !arvox::IsUnfinishedFile(folders.baggage + "\\" + name))
        names.push_back(std::move(name));
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  for (const std::string& name : pending) {
    bool listed = std::any_of(names.begin(), names.end(),
                              [&](const std::string& n) { return SameName(n, name); });
    if (!listed) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

std::string BaggagePath(const ProjectFolders& folders, const std::string& name) {
  if (!IsSafeBaggageName(name)) return {};
  std::string path = folders.baggage + "\\" + name;
  return path.size() < kHostPathSize ? path : std::string();
}

bool AddBaggage(const ProjectFolders& folders, std::vector<std::string>& pending,
                const std::string& source) {
  std::string name = LastComponent(source);
  if (!IsSafeBaggageName(name)) return false;
  std::string target = folders.baggage + "\\" + name;
  DWORD attributes = GetFileAttributesA(source.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return false;
    bool known = IsFile(target) ||
                 std::any_of(pending.begin(), pending.end(),
                             [&](const std::string& p) { return SameName(p, name); });
    if (!known) pending.push_back(name);
    return true;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  CreateDirectoryA(folders.baggage.c_str(), nullptr);
  if (!SameName(FullPath(source), FullPath(target))) {
    std::string temp = MakeTempFile(folders.project);
    if (temp.empty()) return false;
    if (!CopyFileA(source.c_str(), temp.c_str(), FALSE)) {
      DeleteFileA(temp.c_str());
      return false;
    }
    if (!MoveIntoPlace(temp, target)) return false;
  }
  DropPending(pending, name);
  return true;
}

bool RemoveBaggage(const ProjectFolders& folders, std::vector<std::string>& pending,
                   const std::string& name) {
  if (!IsSafeBaggageName(name)) return false;
  std::size_t before = pending.size();
  DropPending(pending, name);
  bool dropped = pending.size() != before;
  std::string path = folders.baggage + "\\" + name;
  if (!IsFile(path)) return dropped;
  return MoveAside(path, folders, name) || dropped;
}

bool PrunePending(const ProjectFolders& folders, std::vector<std::string>& pending) {
  std::size_t before = pending.size();
  std::erase_if(pending,
                [&](const std::string& name) { return IsFile(folders.baggage + "\\" + name); });
  return pending.size() != before;
}

}  // namespace pbhost
