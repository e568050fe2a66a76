// Each Windows test program on a desktop of its own. Test programs that run at
// the same time under one Wine prefix would otherwise share one desktop: its
// windows, its focus and foreground, its mouse position, so that a test that
// finds a window by caption or class, or waits for the focus, could meet
// another program's. Programs started by a test (PBHOST.EXE) inherit it.
#pragma once

#include <string>

namespace testsupport {

// Moves the calling thread onto a new desktop named after this process; call
// it before the thread has made a window or a hook. Returns "" when done,
// else what failed.
std::string UseOwnDesktop();

}  // namespace testsupport
