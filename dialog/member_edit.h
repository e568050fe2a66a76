// Editing one archive member in an outside program: the member is written
// into a folder of the editor's own, opened there, and put back only when its
// bytes changed.
#pragma once

#include <windows.h>

// Opens member of the archive at archivePath in an outside program while the
// dialog waits, and puts the changed file back in place of the member, under
// its name with its folders, in one update. The copy and its folder go away once the change is in; when putting
// it back fails, the report names the copy, which is kept, as it is when the
// author declines to have another packer's archive rewritten.
void EditArchiveMember(HWND dialog, const char* archivePath, const char* member);
