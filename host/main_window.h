// PBHOST's main window: the project's embedded windows with Insert, Edit and
// Delete, and a status line that tells how each edit ended.
#pragma once

#include <string>

#include "host/host_session.h"
#include "host/project_file.h"

namespace pbhost {

// Exit code when the editor could not be run at all (bad call, project,
// window number, or editor module); the editor's own codes are 1, 2, 5, -1.
constexpr int kHostFailure = 3;

struct HostApp {
  std::string projectFile;
  Project project;
  HostSession session;
  int editOnStart = 0;  // a window number for --edit; 0 for none
  int exitCode = 0;     // with --edit: the editor's end code
};

// Runs the main window until it closes; with editOnStart the editor opens on
// that window at once and the window closes when it returns.
int RunMainWindow(HostApp& app);

}  // namespace pbhost
