#include "tests/host/host_test_support.h"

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
  for (int waited = 0; waited < 60000; waited += 100) {
    if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
      result.finished = true;
      break;
    }
    if (polling && poll(process.dwProcessId)) polling = false;
  }
  if (!result.finished) TerminateProcess(process.hProcess, 99);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  char chunk[4096];
  DWORD got = 0;
  while (::ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
    result.output.append(chunk, got);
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
