// Scripted answers in place of everything that would wait on a person, with a
// record of what was asked. Windows' own calls come back when it ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct UiCall {
  std::string function;  // "MessageBox", "GetOpenFileName", "ShellExecute", "WinExec", "WinHelp"
  HWND owner = nullptr;
  std::string text;      // message text, help file, file or command line
  std::string caption;   // message caption or ShellExecute's operation
  UINT kind = 0;         // message box type, help command or show command
  ULONG_PTR data = 0;    // help context
};

class UiScript {
 public:
  UiScript();
  ~UiScript();
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;

  // Every call asked so far, oldest first.
  const std::vector<UiCall>& Calls() const;

  // The help calls only.
  std::vector<UiCall> HelpCalls() const;
};
