// The exports of ARVOX.DLL (ordinals 2, 3, 11, 12, 13, 14), for modules that
// import them through its import library, target `arvox`. The editor looks
// ordinals 3 and 14 up when it needs them, so that it also runs with a
// library that has only the four entries of its interface.
#pragma once

#include <windows.h>

#include "arvox/arc_request.h"

extern "C" {

// Shows the failure `error` of `request` in a message box owned by the
// request's window, in the library's own words. Answers 0.
WORD WINAPI ArcReportError(WORD error, const arvox::ArcRequest* request);

// How ArcReportError shows its box; the signature of MessageBoxA.
typedef int(WINAPI* ArcMessageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Makes ArcReportError show its box through `show`, so that a caller can route
// it through its own boxes; nullptr gives it back to MessageBoxA. Answers the
// function set until then, nullptr for MessageBoxA (ordinal 3).
ArcMessageBox WINAPI ArcSetMessageBox(ArcMessageBox show);

// Writes the member `memberName` of `archivePath` to a file of that name in
// the current directory; 0 or an error code.
WORD WINAPI ArcExtract(const arvox::ArcRequest* request);

// Stores the file `memberName` (a path, or a name in the current directory) in
// `archivePath` under its last path component; 0 or an error code.
WORD WINAPI ArcAdd(const arvox::ArcRequest* request);

// Removes the member named by `memberName`, or, when no member has that whole
// name, by its last path component; 0 or an error code.
WORD WINAPI ArcDelete(const arvox::ArcRequest* request);

// Rewrites `archivePath` in the form that the editor changes (level-0
// headers, -lh5- or -lh0- members), keeping every file's name, time and
// bytes; `memberName` is not read. When a member is at fault (a name the
// editor's list cannot show whole, data that cannot be unpacked), its name
// goes into `memberAtFault` (`size` bytes, may be null), else "". 0 or an
// error code; on failure the archive is left as it was (ordinal 14).
WORD WINAPI ArcConvert(const arvox::ArcRequest* request, char* memberAtFault, WORD size);

// The type of ArcConvert, for a look-up by ordinal.
typedef WORD(WINAPI* ArcConvertEntry)(const arvox::ArcRequest* request, char* memberAtFault,
                                      WORD size);
constexpr WORD kArcConvertOrdinal = 14;

}  // extern "C"
