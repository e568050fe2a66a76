// ARVOX.DLL: the archive library's face for the editor. Each request takes an
// ArcRequest and answers 0 or the library's error code.
#include <windows.h>

#include <cstring>
#include <string>

#include "arvox/archive_level0.h"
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

// Null while the library shows its boxes itself.
ArcMessageBox g_messageBox = nullptr;

}  // namespace

extern "C" {

WORD WINAPI ArcReportError(WORD error, const ArcRequest* request) {
  std::string text = arvox::ErrorMessage(static_cast<ArcError>(error));
  HWND owner = nullptr;
  if (request != nullptr) {
    // The block keeps the handle's low word; the system takes a handle whose
    // high word is zero as the window with that low word while it exists.
    owner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(request->ownerWindow));
    if (request->archivePath != nullptr) text += std::string("\n\nArchive: ") + request->archivePath;
    if (request->memberName != nullptr) text += std::string("\nFile: ") + request->memberName;
    if (error == static_cast<WORD>(ArcError::methodUnsupported) &&
        request->archivePath != nullptr && request->memberName != nullptr) {
      const std::string method = arvox::MemberMethod(request->archivePath, request->memberName);
      if (!method.empty()) text += "\nMethod: " + method;
    }
  }
  const ArcMessageBox show = g_messageBox != nullptr ? g_messageBox : MessageBoxA;
  show(owner, text.c_str(), "ARVOX", MB_OK | MB_ICONSTOP);
  return 0;
}

ArcMessageBox WINAPI ArcSetMessageBox(ArcMessageBox show) {
  const ArcMessageBox previous = g_messageBox;
  g_messageBox = show;
  return previous;
}

WORD WINAPI ArcExtract(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  return Answer(arvox::ExtractMember(request->archivePath, request->memberName, nullptr));
}

WORD WINAPI ArcAdd(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  // A relative path with folders keeps them, so that a member written out
  // into its folders goes back under its own name.
  return Answer(
      arvox::AddFile(request->archivePath, request->memberName, arvox::Naming::relativePath));
}

WORD WINAPI ArcDelete(const ArcRequest* request) {
  if (!IsComplete(request)) return Answer(ArcError::badRequest);
  return Answer(arvox::DeleteMember(request->archivePath, request->memberName));
}

WORD WINAPI ArcConvert(const ArcRequest* request, char* memberAtFault, WORD size) {
  if (memberAtFault != nullptr && size > 0) memberAtFault[0] = '\0';
  if (request == nullptr || request->blockSize != arvox::kArcRequestSize ||
      request->archivePath == nullptr) {
    return Answer(ArcError::badRequest);
  }
  arvox::Level0Report report;
  const ArcError error = arvox::ConvertToLevel0(request->archivePath, &report);
  if (memberAtFault != nullptr && size > report.memberAtFault.size())
    std::memcpy(memberAtFault, report.memberAtFault.c_str(), report.memberAtFault.size() + 1);
  return Answer(error);
}

}  // extern "C"
