// KELVO.DLL's entries: the library's initialisation, its set-up and release.
#include "kelvo/kelvo.h"
#include "kelvo/class_registration.h"
#include "kelvo/page_keys.h"

namespace {

HINSTANCE g_library = nullptr;
int g_setUpCount = 0;

struct ClassEntry {
  const char* name;
  bool (*registerClass)(HINSTANCE);
};

constexpr ClassEntry kClasses[] = {
    {KELVO_DIALOG_CLASS, RegisterMainDialogClass},
    {KELVO_ABOUT_CLASS, RegisterAboutDialogClass},
    {KELVO_PAGES_CLASS, RegisterPageControlClass},
    {KELVO_PICTURE_CLASS, RegisterPictureButtonClass},
};

void UnregisterAll() {
  RemovePageKeys();
  for (const ClassEntry& entry : kClasses) UnregisterClassA(entry.name, g_library);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_library = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" BOOL WINAPI KelvoSetUp(void) {
  if (g_setUpCount++ > 0) return TRUE;
  for (const ClassEntry& entry : kClasses) {
    // A class that an early release could not take away, since windows of
    // it were still open, is still there to be used.
    WNDCLASSA existing;
    if (!GetClassInfoA(g_library, entry.name, &existing) && !entry.registerClass(g_library)) {
      UnregisterAll();
      g_setUpCount = 0;
      return FALSE;
    }
  }
  // Without the keys the pages are still chosen with the mouse.
  InstallPageKeys();
  return TRUE;
}

extern "C" BOOL WINAPI KelvoRelease(void) {
  if (g_setUpCount == 0) return FALSE;
  if (--g_setUpCount == 0) UnregisterAll();
  return TRUE;
}
