// The host's callback as the pages call it: one typed call per command, with
// the 144-byte name and path areas the host fills. Answers of the host are
// not checked; without a callback every call does nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "entry/host_callback.h"

// The baggage names, as HOST_BAGGAGE_FIRST and HOST_BAGGAGE_NEXT list them.
std::vector<std::string> ListHostBaggage(HWND dialog);

// The full path of a baggage name.
std::string HostBaggagePath(HWND dialog, const char* name);

void HostAddBaggage(HWND dialog, const char* path);
void HostRemoveBaggage(HWND dialog, const char* name);

// Runs the host's macro editor on block; its answer, 0 without a host.
LONG HostMacroEditor(HWND dialog, MacroEditorBlock& block);
