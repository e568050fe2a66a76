#include "host/host_session.h"

#include <algorithm>
#include <cstring>

#include "host/macro_editor.h"

namespace pbhost {
namespace {

HostSession* activeSession = nullptr;

// A name or path in an area of the host's size; "" when it holds no NUL there.
std::string ReadArea(const void* area) {
  if (!area) return {};
  const char* text = static_cast<const char*>(area);
  std::size_t length = strnlen(text, kHostPathSize);
  return length < kHostPathSize ? std::string(text, length) : std::string();
}

void FillArea(void* area, const std::string& text) {
  if (!area) return;
  std::size_t length = std::min(text.size(), kHostPathSize - 1);
  std::memcpy(area, text.data(), length);
  static_cast<char*>(area)[length] = '\0';
}

// The cookie of the listing is the position of the next name, counted from 1.
LONG ListingEntry(HostSession& session, void* area, LONG cookie) {
  if (cookie < 1 || static_cast<std::size_t>(cookie) > session.listing.size()) return 0;
  FillArea(area, session.listing[cookie - 1]);
  return cookie + 1;
}

LONG BaggageFirst(HostSession& session, void* area) {
  session.listing = ListBaggage(session.folders, session.project->pending);
  return ListingEntry(session, area, 1);
}

LONG BaggagePathOf(HostSession& session, void* area, LONG argument) {
  std::string path =
      BaggagePath(session.folders, ReadArea(reinterpret_cast<const void*>(static_cast<LONG_PTR>(argument))));
  FillArea(area, path);
  return path.empty() ? 0 : 1;
}

}  // namespace

void SetHostSession(HostSession* session) { activeSession = session; }

LONG CALLBACK AnswerHostCommand(WORD command, void* buffer, LONG argument) {
  if (!activeSession) return 0;
  HostSession& session = *activeSession;
  switch (command) {
    case HOST_BAGGAGE_FIRST:
      return BaggageFirst(session, buffer);
    case HOST_BAGGAGE_NEXT:
      return ListingEntry(session, buffer, argument);
    case HOST_BAGGAGE_PATH:
      return BaggagePathOf(session, buffer, argument);
    case HOST_BAGGAGE_ADD:
      return AddBaggage(session.folders, session.project->pending, ReadArea(buffer)) ? 1 : 0;
    case HOST_BAGGAGE_REMOVE:
      return RemoveBaggage(session.folders, session.project->pending, ReadArea(buffer)) ? 1 : 0;
    case HOST_PARENT_WINDOW:
      return static_cast<LONG>(reinterpret_cast<LONG_PTR>(session.mainWindow));
    case HOST_MACRO_EDITOR:
      return RunMacroEditor(GetActiveWindow() ? GetActiveWindow() : session.mainWindow,
                            static_cast<MacroEditorBlock*>(buffer), session.project->bufferSize);
    default:
      return 0;
  }
}

}  // namespace pbhost
