// Small fixtures for the host's Windows tests: a fresh folder, whole files,
// and a program run with its output captured.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/files.h"

namespace hosttest {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

int CountFiles(const std::string& pattern);  // e.g. folder\*.tmp

struct RunResult {
  DWORD exitCode = 0;
  bool finished = false;
  std::string output;  // standard output and standard error together
};

// Runs a command line, waiting at most a minute (a test failure names it)
// and answering this thread's messages meanwhile; while it waits, poll (when
// given) is called with the process id until it returns true.
RunResult RunProgram(const std::string& commandLine,
                     const std::function<bool(DWORD processId)>& poll = {});

// A top-level window of that process with exactly that title, or null.
HWND FindProcessWindow(DWORD processId, const std::string& title);

}  // namespace hosttest
