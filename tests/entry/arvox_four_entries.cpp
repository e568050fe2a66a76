// An ARVOX.DLL with only the four entries that the editor's interface lists,
// as another build of the library may be. Every request fails.
#include <windows.h>

extern "C" {

WORD WINAPI ArcReportError(WORD, const void*) { return 0; }
WORD WINAPI ArcExtract(const void*) { return 1; }
WORD WINAPI ArcAdd(const void*) { return 1; }
WORD WINAPI ArcDelete(const void*) { return 1; }

}  // extern "C"
