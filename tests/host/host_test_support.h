// Small fixtures for the host's Windows tests: a fresh folder, whole files,
// a program run with its output captured, and a dialog found and driven.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace hosttest {

// A new empty folder under the temporary folder, removed again at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);  // "" when missing
bool FileExists(const std::string& path);

struct RunResult {
  DWORD exitCode = 0;
  bool finished = false;
  std::string output;  // standard output and standard error together
};

// Runs a command line, waiting at most a minute; while it waits, poll (when
// given) is called every 100 ms until it returns true.
RunResult RunProgram(const std::string& commandLine, const std::function<bool()>& poll = {});

// Calls action on the first top-level window of this thread's process or any
// other whose title is title, from a timer of this thread, so that it runs
// inside a modal loop started after this call. One action at a time.
void WhenWindowAppears(const char* title, std::function<void(HWND)> action);

}  // namespace hosttest
