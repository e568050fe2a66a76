#include "tests/entry/test_host.h"

TestHost g_host;

LONG CALLBACK TestHostCallback(WORD command, void*, LONG) {
  g_host.commands.push_back(command);
  if (command == HOST_PARENT_WINDOW)
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(g_host.owner));
  return 0;
}
