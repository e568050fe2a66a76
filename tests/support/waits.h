// Waiting in a Windows test: always for a named thing, never longer than a
// limit of seconds, and answering the thread's messages meanwhile (a program
// or window that sends one to ours would otherwise wait for us in turn).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

// Dispatches the thread's messages, through `dialog`'s keyboard handling
// when one is given, until done() holds. After `seconds` it fails the test
// with "waited N s for WHAT" and answers false.
bool PumpUntil(const std::function<bool()>& done, const std::string& what, HWND dialog = nullptr,
               int seconds = 5);

}  // namespace testsupport
