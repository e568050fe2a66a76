// Scripted answers in place of everything that would wait on a person, with a
// record of what was asked. Answers are queued per kind of call and taken in
// order; Windows' own calls come back when the script ends.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct UiCall {
  // "MessageBox", "GetOpenFileName", "ShellExecute", "CreateProcess", "WinHelp"
  std::string function;
  HWND owner = nullptr;
  std::string text;      // message text, help file, file name area, file or command line
  std::string caption;   // message caption, dialog title or ShellExecute's operation
  UINT kind = 0;         // message box type, help command, open-file flags or show command
  ULONG_PTR data = 0;    // help context
  std::string detail;    // open-file dialog: its default extension and filter ("|"-joined)
  std::string folder;    // open-file dialog: the folder it starts in ("" for none)
};

class UiScript {
 public:
  UiScript();
  ~UiScript();
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;

  // The answer of the next message box (IDYES, IDNO, IDOK ...). A box asked
  // with nothing queued answers IDOK when it has only an OK button; a
  // question without a queued answer fails the test and answers IDNO.
  void Answer(int button);

  // The next open-file dialog returns this path as the chosen file.
  void ChooseFile(std::string path);
  // The next open-file dialog is cancelled (also what an unscripted one does).
  void CancelFile();

  // Every call asked so far, oldest first, and those of one function.
  const std::vector<UiCall>& Calls() const;
  std::vector<UiCall> CallsOf(std::string_view function) const;
  std::vector<UiCall> HelpCalls() const { return CallsOf("WinHelp"); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> MessageTexts() const;
};
