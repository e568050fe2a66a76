#include "host/project_open.h"

#include <windows.h>

#include "host/project_store.h"

namespace pbhost {
namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool OpenProject(const std::string& folder, HostApp& app, std::string& error) {
  const ProjectFolders folders = FoldersOf(folder);
  if (!IsFolder(folders.project)) {
    error = "no project folder " + folders.project;
    return false;
  }
  CreateDirectoryA(folders.baggage.c_str(), nullptr);
  const std::string projectFile = folders.project + "\\" + kProjectFileName;
  ProjectParse parse;
  if (!LoadProjectFile(projectFile, parse, error)) return false;
  if (!parse.errors.empty()) {
    // Opening anyway would drop these lines at the next save.
    error = "The project file cannot be opened until these lines are mended:";
    for (const ProjectError& e : parse.errors)
      error += "\n" + projectFile + " line " + std::to_string(e.line) + ": " + e.message;
    return false;
  }
  app.projectFile = projectFile;
  app.project = std::move(parse.project);
  app.session.folders = folders;
  app.session.project = &app.project;
  return true;
}

bool CreateProject(const std::string& folder, std::string& error) {
  const std::string projectFile = folder + "\\" + kProjectFileName;
  if (GetFileAttributesA(projectFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
    error = folder + " holds a project already: open it with Open project";
    return false;
  }
  if (!CreateDirectoryA(folder.c_str(), nullptr) && !IsFolder(folder)) {
    error = "cannot make the folder " + folder;
    return false;
  }
  return SaveProjectFile(projectFile, Project{}, error);
}

}  // namespace pbhost
