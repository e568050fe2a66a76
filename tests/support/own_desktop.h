// Each Windows test program on a desktop of its own. Test programs that run at
// the same time under one Wine prefix would otherwise share one desktop: its
// windows, its focus and foreground, its mouse position, so that a test that
// finds a window by caption or class, or waits for the focus, could meet
// another program's. Programs that a test starts (PBHOST.EXE) are started on
// it too.
#pragma once

#include <string>

namespace testsupport {

// Moves the calling thread onto a new desktop named after this process; call
// it before the thread has made a window or a hook. Returns "" when done,
// else what failed.
std::string UseOwnDesktop();

// The calling thread's desktop, named as STARTUPINFO.lpDesktop takes it. Wine
// starts a program on its starter's thread desktop; Windows would take the
// starter's first desktop unless told.
std::string ThreadDesktop();

}  // namespace testsupport
