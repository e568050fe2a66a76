// Opening a help project for PBHOST, from the command line or its Project
// menu, and making a new one.
#pragma once

#include <string>

#include "host/main_window.h"

namespace pbhost {

// Opens the project in `folder` (its BAGGAGE folder made when missing) into
// app; on failure app is unchanged and error says why.
bool OpenProject(const std::string& folder, HostApp& app, std::string& error);

// Makes `folder` (and the folder it lies in must exist) a new, empty
// project; a folder that holds a project already is refused.
bool CreateProject(const std::string& folder, std::string& error);

}  // namespace pbhost
