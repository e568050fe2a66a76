// The program that stands in for an outside editor in the tests: its edit and
// how a test starts it.
#pragma once

#include <windows.h>

#include <string>

// What the stand-in appends to the file it is given.
inline constexpr char kStandInEdit[] = "+edited";

// The start of a command line that runs the stand-in, which lies beside the
// test program, in `mode` ("change" or "quit"); the file follows.
inline std::string StandInPrefix(const std::string& mode) {
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, sizeof program);
  std::string folder = program;
  folder.resize(folder.rfind('\\') + 1);
  return "\"" + folder + "stand_in_editor.exe\" " + mode + " ";
}

// Starts the stand-in; its process, or null when it could not be started.
inline HANDLE StartStandIn(const std::string& mode, const std::string& file) {
  std::string commandLine = StandInPrefix(mode) + "\"" + file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return nullptr;
  }
  CloseHandle(started.hThread);
  return started.hProcess;
}
