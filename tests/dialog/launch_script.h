// Scripted starts of outside programs in place of the shell's and the
// system's: what the editor asked to start, and what it was answered. Made
// after a UiScript, it takes over the two launching entries of the seam and
// puts back what it found when it ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class LaunchScript {
 public:
  LaunchScript();
  ~LaunchScript();
  LaunchScript(const LaunchScript&) = delete;
  LaunchScript& operator=(const LaunchScript&) = delete;

  // ShellExecute's answer: above 32 a started program, below 32 a failure.
  UINT shellAnswer = 31;
  // With an answer above 32: the stand-in editor's mode ("change", "quit")
  // run on the file as the started process; empty names no process, as an
  // association that hands the file to a program already running.
  std::string shellRuns;
  // The stand-in's mode run in place of the fallback program, with the
  // command line's argument as it is; empty lets the fallback fail.
  std::string fallbackRuns;

  // Files the shell was asked to open, with the verb and the show command.
  struct ShellCall {
    HWND owner;
    std::string verb;
    std::string file;
    int show;
  };
  std::vector<ShellCall> shellCalls;
  // Fallback command lines, as the editor gave them.
  std::vector<std::string> commandLines;
};
