#include "dialog/archive_library.h"

#include <cstring>

#include "arvox/arvox_api.h"
#include "dialog/ui_seam.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

// The library's entries beyond the four that the editor's interface lists are
// looked up, never imported: PBRED.DLL loads beside any ARVOX, and without
// them the editor goes on as before (the library shows its reports itself;
// changes to another packer's archive stay refused).
template <typename Entry>
Entry LibraryEntry(WORD ordinal) {
  HMODULE library = GetModuleHandleA("ARVOX.DLL");
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Entry>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, MAKEINTRESOURCEA(ordinal))));
}

using SetMessageBoxEntry = ArcMessageBox(WINAPI*)(ArcMessageBox show);
constexpr WORD kSetMessageBoxOrdinal = 3;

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

bool ArchiveCanConvert() { return LibraryEntry<ArcConvertEntry>(kArcConvertOrdinal) != nullptr; }

ArcError ArchiveConvert(const ArcRequest& request, char* memberAtFault, WORD size) {
  const auto convert = LibraryEntry<ArcConvertEntry>(kArcConvertOrdinal);
  if (convert == nullptr) return ArcError::headerLevel;
  return static_cast<ArcError>(convert(&request, memberAtFault, size));
}

void ReportArchiveError(ArcError error, const ArcRequest& request) {
  // The library composes and shows its box; only the showing is the seam's,
  // and only for this call, so the library never keeps a function of ours.
  const auto setMessageBox = LibraryEntry<SetMessageBoxEntry>(kSetMessageBoxOrdinal);
  const ArcMessageBox previous = setMessageBox ? setMessageBox(g_ui.messageBox) : nullptr;
  ArcReportError(static_cast<WORD>(error), &request);
  if (setMessageBox) setMessageBox(previous);
}
