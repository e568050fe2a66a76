// The editor's entry as the host calls it. Exported undecorated as FH_EDIT.
#pragma once

#include <windows.h>

#include "entry/host_callback.h"

// End codes: 1 OK (string and placement written back), 2 Cancel, 5 Other DLL,
// -1 when the dialog cannot be created.
typedef SHORT(WINAPI* FhEditEntry)(WORD* placement, char* hostBuffer, WORD bufferSize,
                                   HostCallback hostCallback);

extern "C" SHORT WINAPI FH_EDIT(WORD* placement, char* hostBuffer, WORD bufferSize,
                                HostCallback hostCallback);
