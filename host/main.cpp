// PBHOST.EXE: plays the help-authoring host for one help project.
//   pbhost PROJECT            the project's embedded windows in a window
//   pbhost PROJECT --edit N   the editor on window N at once; exits with its end code
#include <windows.h>

#include <cstdio>
#include <string>

#include "controldata/unsigned_number.h"
#include "host/main_window.h"
#include "host/project_open.h"

namespace {

constexpr char kUsage[] = "usage: pbhost PROJECT [--edit N]";

// Tells a person in a message box, a script on standard error.
int Fail(bool scripted, const std::string& text) {
  std::fprintf(stderr, "pbhost: %s\n", text.c_str());
  if (!scripted) MessageBoxA(nullptr, text.c_str(), "PBHOST", MB_OK | MB_ICONSTOP);
  return pbhost::kHostFailure;
}

bool ParseWindowNumber(const char* text, int& number) {
  const auto value = controldata::ReadUnsigned(text, 65535);
  if (!value || *value < 1) return false;
  number = static_cast<int>(*value);
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  pbhost::HostApp app;
  int argc = __argc;
  char** argv = __argv;
  const bool scripted = argc > 2;
  if (argc < 2 || argc == 3 || argc > 4 || (argc == 4 && std::string(argv[2]) != "--edit"))
    return Fail(scripted, kUsage);
  if (argc == 4 && !ParseWindowNumber(argv[3], app.editOnStart))
    return Fail(scripted, std::string("not a window number: ") + argv[3]);
  std::string error;
  if (!pbhost::OpenProject(argv[1], app, error)) return Fail(scripted, error);
  return pbhost::RunMainWindow(app);
}
