// The module's initialisation and exit entries.
#include <windows.h>

#include "dialog/module_instance.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_moduleInstance = instance;
  return TRUE;
}

// Kept for hosts that call it on unloading; on Win32 the run-time support's
// exit processing runs when the module is detached, so nothing is left to do.
extern "C" int WINAPI WEP(int) { return 1; }
