// The editor's side of ARVOX.DLL, the archive library: its request block and
// its entries, imported by ordinal, with typed results.
#pragma once

#include <windows.h>

#include "arvox/arc_error.h"
#include "arvox/arc_request.h"

// A fresh block for one request of the dialog: 90 bytes, zero but for the
// size, the dialog's window, the two texts and the values 512 and 1. The
// texts must outlive the block's calls.
arvox::ArcRequest NewArcRequest(HWND dialog, const char* archivePath, const char* memberName);

// Writes the member memberName into a file of that name in the current
// directory, in its folders for a member in folders.
arvox::ArcError ArchiveExtract(const arvox::ArcRequest& request);

// Stores the file memberName under its last path component, or a relative
// path from the current directory under that path with its folders,
// replacing a member of that name, letter case aside, in one update of the
// archive.
arvox::ArcError ArchiveAdd(const arvox::ArcRequest& request);

// Removes the member memberName.
arvox::ArcError ArchiveDelete(const arvox::ArcRequest& request);

// Whether the library can rewrite an archive in the form it changes (an
// entry beyond the four that the host's archive library has).
bool ArchiveCanConvert();

// Rewrites the archive archivePath in the form that the library changes;
// memberAtFault (size bytes) gets the name of a member that stopped it, or "".
arvox::ArcError ArchiveConvert(const arvox::ArcRequest& request, char* memberAtFault, WORD size);

// Tells the author of the failure in the library's own words, in a box that
// goes through the dialogs' seam like their own boxes where the library lets
// it (ordinal 3), else in the library's own box.
void ReportArchiveError(arvox::ArcError error, const arvox::ArcRequest& request);
