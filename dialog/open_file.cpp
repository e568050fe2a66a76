#include "dialog/open_file.h"

#include <cstring>
#include <string>

#include "dialog/chosen_baggage.h"
#include "dialog/ui_seam.h"
#include "entry/host_callback.h"

namespace {

bool IsFullPath(const std::string& path) {
  return (path.size() > 1 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

bool HasNoExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  return dot == std::string::npos || path.find('\\', dot) != std::string::npos;
}

// Windows' dialog hands back a full path and gives a name typed without an
// extension the default one; Wine's may do neither. The name is taken in the
// folder the dialog started in, and gets the default extension unless a file
// of the name as typed exists (Add file asks for one that does).
std::string CompletedChoice(std::string path, const std::string& folder,
                            const char* defaultExtension) {
  if (!IsFullPath(path) && !folder.empty())
    path = folder + (folder.back() == '\\' ? "" : "\\") + path;
  if (defaultExtension != nullptr && HasNoExtension(path) &&
      GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    path += std::string(".") + defaultExtension;
  return path;
}

}  // namespace

bool AskOpenFile(HWND owner, const OpenFileQuestion& question, char* area) {
  // Where the baggage lies, so that a new archive is made inside the project.
  const std::string folder = BaggageFolder(owner);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = question.filter;
  request.lpstrFile = area;
  request.nMaxFile = kHostPathSize;
  request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  request.lpstrTitle = question.title;
  request.Flags = question.flags;
  request.lpstrDefExt = question.defaultExtension;
  if (g_ui.getOpenFileName(&request) == FALSE) return false;
  // A completed name that does not fit the area stays as the dialog gave it.
  const std::string chosen = CompletedChoice(area, folder, question.defaultExtension);
  if (chosen.size() < kHostPathSize) std::memcpy(area, chosen.c_str(), chosen.size() + 1);
  return true;
}
