#include "tests/host/host_test_support.h"

#include <algorithm>

#include "tests/support/own_desktop.h"
#include "tests/support/waits.h"

namespace hosttest {
namespace {

struct WindowSearch {
  DWORD processId;
  const std::string* title;
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  if (owner != search->processId || *search->title != text) return TRUE;
  search->found = window;
  return FALSE;
}

// What the program has written so far, without waiting for the pipe's end:
// a process that the program starts may keep the write end open after the
// program has ended (Wine's explorer.exe, started for a desktop's first
// window, inherits it), so reading to the end could wait for ever.
void TakeOutput(HANDLE readEnd, std::string& output) {
  char chunk[4096];
  DWORD waiting = 0;
  while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
    DWORD got = 0;
    if (!::ReadFile(readEnd, chunk, std::min<DWORD>(waiting, sizeof chunk), &got, nullptr) ||
        got == 0)
      return;
    output.append(chunk, got);
  }
}

}  // namespace

int CountFiles(const std::string& pattern) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

RunResult RunProgram(const std::string& commandLine,
                     const std::function<bool(DWORD processId)>& poll) {
  RunResult result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string desktop = testsupport::ThreadDesktop();
  startup.lpDesktop = desktop.data();
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    result.output = "cannot start: " + commandLine;
    return result;
  }
  CloseHandle(writeEnd);
  bool polling = static_cast<bool>(poll);
  result.finished = testsupport::PumpUntil(
      [&] {
        TakeOutput(readEnd, result.output);
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) return true;
        if (polling && poll(process.dwProcessId)) polling = false;
        return false;
      },
      commandLine + " to end", nullptr, 60);
  if (!result.finished) TerminateProcess(process.hProcess, 99);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  TakeOutput(readEnd, result.output);
  CloseHandle(readEnd);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return result;
}

HWND FindProcessWindow(DWORD processId, const std::string& title) {
  WindowSearch search{processId, &title, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace hosttest
