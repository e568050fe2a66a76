// The host's side of one edit: what the callback answers the editor with.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "entry/host_callback.h"
#include "host/baggage.h"
#include "host/project_file.h"

namespace pbhost {

struct HostSession {
  ProjectFolders folders;
  Project* project = nullptr;  // its buffer size and pending names
  HWND mainWindow = nullptr;
  std::vector<std::string> listing;  // what the last HOST_BAGGAGE_FIRST listed
};

// The callback carries no context of its own, so it answers for the one
// session set here (none: every command answers 0).
void SetHostSession(HostSession* session);

// The HostCallback handed to FH_EDIT.
LONG CALLBACK AnswerHostCommand(WORD command, void* buffer, LONG argument);

}  // namespace pbhost
