// The Files page's changes to the chosen archive: adding a file, removing a
// member, and opening a member or a baggage file in an outside program.
#pragma once

#include <windows.h>

#include <functional>

#include "dialog/archive_library.h"

// How a change of an archive ended; declined when the author said No to
// rewriting another packer's archive first, and then nothing was changed.
enum class ArchiveChanged { yes, failed, declined };

// Runs change (ArchiveAdd or ArchiveDelete of request, or a call like them),
// under the hourglass when asked. An archive that another packer wrote
// (request's) is first rewritten in the editor's own form once the author
// says Yes to message 2013; the change then goes on. A failure is reported
// in the library's words, naming request's texts.
ArchiveChanged ChangeArchive(HWND dialog, const std::function<arvox::ArcError()>& change,
                             const arvox::ArcRequest& request, bool hourglass);

// Stores the file at filePath in the archive under its last path component,
// replacing a member of that name in one update, under the hourglass, as
// ChangeArchive does.
ArchiveChanged StoreInArchive(HWND dialog, const char* archivePath, const char* filePath);

// Buttons 1020, 1021 and 1025 and the double click in list 1008; false for a
// command that is not theirs.
bool OnArchiveCommand(HWND dialog, WORD id, WORD code);
