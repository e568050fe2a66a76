// A module named PBRED.DLL that lacks FH_EDIT, for the host's report of it.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI SOMETHING_ELSE() { return 0; }
