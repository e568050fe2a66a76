// A stand-in PBRED.DLL for the host's tests: FH_EDIT answers as the
// environment tells it and records what it was given.
//   PBHOST_TEST_END        end code to return (default 2)
//   PBHOST_TEST_STRING     on end code 1, the string written after "PIBR"
//   PBHOST_TEST_PLACEMENT  on end code 1, the placement written back
//   PBHOST_TEST_ADD        a path handed to HOST_BAGGAGE_ADD first
//   PBHOST_TEST_RECORD     file that receives what the editor was given
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "entry/fh_edit.h"

namespace {

std::string Env(const char* name) {
  char value[1024];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

void Record(WORD placement, const char* buffer, WORD size, HostCallback callback) {
  std::string path = Env("PBHOST_TEST_RECORD");
  if (path.empty()) return;
  const char* text = buffer + std::strlen(buffer) + 1;
  HWND parent = reinterpret_cast<HWND>(static_cast<LONG_PTR>(callback(HOST_PARENT_WINDOW, nullptr, 0)));
  std::string record = "size=" + std::to_string(size) + "\nplacement=" + std::to_string(placement) +
                       "\ntag=" + buffer + "\nstring=" + text +
                       "\nparent=" + (IsWindow(parent) ? "window" : "none") + "\n";
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" SHORT WINAPI FH_EDIT(WORD* placement, char* hostBuffer, WORD bufferSize,
                                HostCallback hostCallback) {
  Record(*placement, hostBuffer, bufferSize, hostCallback);
  std::string add = Env("PBHOST_TEST_ADD");
  if (!add.empty()) hostCallback(HOST_BAGGAGE_ADD, add.data(), kHostPathSize);
  std::string end = Env("PBHOST_TEST_END");
  auto code = static_cast<SHORT>(end.empty() ? 2 : std::atoi(end.c_str()));
  if (code == 1) {
    std::string text = Env("PBHOST_TEST_STRING");
    if (5 + text.size() + 1 > bufferSize) return -1;
    std::memset(hostBuffer, 0, bufferSize);
    std::memcpy(hostBuffer, "PIBR", 5);
    std::memcpy(hostBuffer + 5, text.data(), text.size());
    *placement = static_cast<WORD>(std::atoi(Env("PBHOST_TEST_PLACEMENT").c_str()));
  } else {
    // Whatever is left in the buffer must not be taken.
    std::memset(hostBuffer, 'X', bufferSize);
    *placement = 7;
  }
  return code;
}
