#include "dialog/archive_library.h"

#include <cstring>

#include "arvox/arvox_api.h"
#include "dialog/ui_seam.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

// Looked up when needed rather than imported: an archive library without the
// conversion leaves the editor as it was, refusing changes to foreign archives.
ArcConvertEntry ConvertEntry() {
  const HMODULE library = GetModuleHandleA("ARVOX.DLL");
  if (library == nullptr) return nullptr;
  return reinterpret_cast<ArcConvertEntry>(reinterpret_cast<void (*)()>(
      GetProcAddress(library, MAKEINTRESOURCEA(kArcConvertOrdinal))));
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

bool ArchiveCanConvert() { return ConvertEntry() != nullptr; }

ArcError ArchiveConvert(const ArcRequest& request, char* memberAtFault, WORD size) {
  const ArcConvertEntry convert = ConvertEntry();
  if (convert == nullptr) return ArcError::headerLevel;
  return static_cast<ArcError>(convert(&request, memberAtFault, size));
}

void ReportArchiveError(ArcError error, const ArcRequest& request) {
  // The library composes and shows its box; only the showing is the seam's,
  // and only for this call, so the library never keeps a function of ours.
  const ArcMessageBox previous = ArcSetMessageBox(g_ui.messageBox);
  ArcReportError(static_cast<WORD>(error), &request);
  ArcSetMessageBox(previous);
}
