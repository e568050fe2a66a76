#include "tests/support/own_desktop.h"

#include <windows.h>

namespace testsupport {

std::string UseOwnDesktop() {
  const std::string name = "pbred-test-" + std::to_string(GetCurrentProcessId());
  // Kept open for the program's life: the desktop goes with its last handle.
  HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (desktop == nullptr)
    return "cannot make desktop " + name + ": error " + std::to_string(GetLastError());
  if (!SetThreadDesktop(desktop))
    return "cannot move onto desktop " + name + ": error " + std::to_string(GetLastError());
  return {};
}

std::string ThreadDesktop() {
  char name[256] = "";
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name,
                            nullptr);
  return name;
}

}  // namespace testsupport
