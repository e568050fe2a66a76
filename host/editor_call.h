// One call of the editor: PBRED.DLL from the host's own folder, FH_EDIT on a
// buffer of the project's size, and what came back.
#pragma once

#include <windows.h>

#include <string>

#include "host/host_session.h"
#include "host/project_file.h"

namespace pbhost {

struct EditOutcome {
  bool ran = false;    // false: the editor could not be called; see message
  SHORT endCode = 0;   // FH_EDIT's answer when ran
  bool saved = false;   // the window took the editor's string and placement
  std::string message;  // one line for the status line
};

// "PIBR", NUL, the stored string, NUL, zero bytes to bufferSize; false when
// that does not fit.
bool FillHostBuffer(const std::string& control, char* buffer, WORD bufferSize);

// The string after the tag "PIBR" and its NUL, when the buffer holds one that
// ends within it.
bool ReadHostBuffer(const char* buffer, WORD bufferSize, std::string& control);

// The editor module beside the running program.
std::string EditorPath();

// Runs the editor on window (number counts from 1, for the messages); on an
// end code of 1 with a readable buffer, window takes the result.
EditOutcome RunEditor(HostSession& session, EmbeddedWindow& window, int number);

}  // namespace pbhost
