#include "dialog/member_edit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "dialog/archive_library.h"
#include "dialog/archive_maintenance.h"
#include "dialog/outside_editor.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

// A fresh folder under the temporary folder, removed with what it holds
// unless it is kept.
class EditFolder {
 public:
  EditFolder() {
    char temporary[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof temporary, temporary);
    if (length == 0 || length >= sizeof temporary) return;
    // GetTempFileName makes a file of a new name; the folder takes its place.
    char name[MAX_PATH];
    if (GetTempFileNameA(temporary, "PBR", 0, name) == 0) return;
    DeleteFileA(name);
    if (CreateDirectoryA(name, nullptr)) path_ = name;
  }
  ~EditFolder() {
    if (path_.empty() || kept_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  EditFolder(const EditFolder&) = delete;
  EditFolder& operator=(const EditFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// The library writes into, and adds relative paths from, the current
// directory: the editor's own folder is current for that call only, so no
// file beside the project is touched.
ArcError InFolder(const std::string& folder, ArcError (*call)(const ArcRequest&),
                  const ArcRequest& request) {
  char previous[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(sizeof previous, previous);
  if (length == 0 || length >= sizeof previous || !SetCurrentDirectoryA(folder.c_str()))
    return ArcError::writeFailed;
  const ArcError error = call(request);
  SetCurrentDirectoryA(previous);
  return error;
}

std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void EditArchiveMember(HWND dialog, const char* archivePath, const char* member) {
  const ArcRequest request = NewArcRequest(dialog, archivePath, member);
  EditFolder folder;
  const ArcError extracted = folder.path().empty() ? ArcError::writeFailed
                                                   : InFolder(folder.path(), ArchiveExtract, request);
  if (extracted != ArcError::none) {
    ReportArchiveError(extracted, request);
    return;
  }
  const std::string copy = folder.path() + "\\" + member;
  const std::optional<std::string> before = FileBytes(copy);
  RunEditorAndWait(dialog, copy.c_str());
  // Unchanged, or gone: the member in the archive is still the right one.
  const std::optional<std::string> after = FileBytes(copy);
  if (!after || after == before) return;
  // Added by the member's own name, a relative path from the edit folder, so
  // that a member in a folder ("ART\SKY.BMP") goes back into its folder; a
  // report names the copy. A copy that did not go back, also on a No to
  // rewriting another packer's archive, is the author's work: it stays.
  const ArcRequest told = NewArcRequest(dialog, archivePath, copy.c_str());
  const auto putBack = [&] { return InFolder(folder.path(), ArchiveAdd, request); };
  if (ChangeArchive(dialog, putBack, told, true) != ArchiveChanged::yes) folder.Keep();
}
