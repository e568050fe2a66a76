// A host callback for tests: answers the owner window it is given, lists no
// baggage, and keeps every command it was asked.
#pragma once

#include <windows.h>

#include <vector>

#include "entry/host_callback.h"

struct TestHost {
  HWND owner = nullptr;
  std::vector<WORD> commands;
};

// The host that TestHostCallback answers for.
extern TestHost g_host;

LONG CALLBACK TestHostCallback(WORD command, void* buffer, LONG argument);
