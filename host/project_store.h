// Loading and saving the project file; saving replaces it only when complete.
#pragma once

#include <string>

#include "host/project_file.h"

namespace pbhost {

// A missing file reads as an empty project; error says why reading failed.
bool LoadProjectFile(const std::string& path, ProjectParse& result, std::string& error);
bool SaveProjectFile(const std::string& path, const Project& project, std::string& error);

}  // namespace pbhost
