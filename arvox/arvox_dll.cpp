// ARVOX.DLL: the archive library's face for the editor. Each request takes an
// ArcRequest and answers 0 or the library's error code.
#include <windows.h>

#include <string>

#include "arvox/archive_ops.h"
#include "arvox/arvox_api.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

bool IsComplete(const ArcRequest* request) {
  return request != nullptr && request->blockSize == arvox::kArcRequestSize &&
         request->archivePath != nullptr && request->memberName != nullptr;
}

WORD Answer(ArcError error) { return static_cast<WORD>(error); }

}  // namespace

extern "C" {

WORD WINAPI ArcReportError(WORD error, const ArcRequest* request) {
  std::string text = arvox::ErrorMessage(static_cast<ArcError>(error));
  HWND owner = nullptr;
  if (request != nullptr) {
    // Window handles are unique in their low word, which is all the block keeps.
    owner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(request->ownerWindow));
    if (request->archivePath != nullptr) text += std::string("\n\nArchive: ") + request->archivePath;
    if (request->memberName != nullptr) text += std::string("\nFile: ") + request->memberName;
  }
  MessageBoxA(owner, text.c_str(), "ARVOX", MB_OK | MB_ICONSTOP);
  return 0;
}

WORD WINAPI ArcExtract(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  return Answer(arvox::ExtractMember(request->archivePath, request->memberName, nullptr));
}

WORD WINAPI ArcAdd(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  return Answer(arvox::AddFile(request->archivePath, request->memberName));
}

WORD WINAPI ArcDelete(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  return Answer(arvox::DeleteMember(request->archivePath, request->memberName));
}

}  // extern "C"
