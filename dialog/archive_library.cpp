#include "dialog/archive_library.h"

#include <cstring>

#include "arvox/arvox_api.h"
#include "dialog/ui_seam.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

using SetMessageBoxEntry = ArcMessageBox(WINAPI*)(ArcMessageBox show);

// Ordinal 3 is this library's own addition: an ARVOX with only the four
// entries the editor's interface lists must load the editor too, and then
// shows its reports itself. Looked up, so that it is never imported.
SetMessageBoxEntry FindSetMessageBox() {
  HMODULE library = GetModuleHandleA("ARVOX.DLL");
  if (library == nullptr) return nullptr;
  return reinterpret_cast<SetMessageBoxEntry>(
      reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(3))));
}

}  // namespace

ArcRequest NewArcRequest(HWND dialog, const char* archivePath, const char* memberName) {
  ArcRequest request;
  std::memset(&request, 0, sizeof request);
  request.blockSize = arvox::kArcRequestSize;
  request.ownerWindow = LOWORD(reinterpret_cast<UINT_PTR>(dialog));
  request.archivePath = archivePath;
  request.memberName = memberName;
  request.value18 = 512;
  request.value40 = 1;
  return request;
}

ArcError ArchiveExtract(const ArcRequest& request) {
  return static_cast<ArcError>(ArcExtract(&request));
}

ArcError ArchiveAdd(const ArcRequest& request) { return static_cast<ArcError>(ArcAdd(&request)); }

ArcError ArchiveDelete(const ArcRequest& request) {
  return static_cast<ArcError>(ArcDelete(&request));
}

void ReportArchiveError(ArcError error, const ArcRequest& request) {
  // The library composes and shows its box; only the showing is the seam's,
  // and only for this call, so the library never keeps a function of ours.
  const SetMessageBoxEntry setMessageBox = FindSetMessageBox();
  const ArcMessageBox previous = setMessageBox ? setMessageBox(g_ui.messageBox) : nullptr;
  ArcReportError(static_cast<WORD>(error), &request);
  if (setMessageBox) setMessageBox(previous);
}
