#include "dialog/host_link.h"

#include <array>
#include <cstring>

#include "dialog/dialog_record.h"

namespace {

using HostArea = std::array<char, kHostPathSize>;

LONG AskHost(HWND dialog, WORD command, void* buffer, LONG argument) {
  const EditRecord* record = DialogRecord(dialog);
  if (record == nullptr || record->hostCallback == nullptr) return 0;
  return record->hostCallback(command, buffer, argument);
}

// The host may leave the area without a NUL; its last byte is one.
std::string AreaText(HostArea& area) {
  area.back() = '\0';
  return area.data();
}

}  // namespace

std::vector<std::string> ListHostBaggage(HWND dialog) {
  std::vector<std::string> names;
  HostArea area{};
  for (LONG cookie = AskHost(dialog, HOST_BAGGAGE_FIRST, area.data(), 0); cookie != 0;
       cookie = AskHost(dialog, HOST_BAGGAGE_NEXT, area.data(), cookie)) {
    names.push_back(AreaText(area));
  }
  return names;
}

std::string HostBaggagePath(HWND dialog, const char* name) {
  HostArea nameArea{};
  std::strncpy(nameArea.data(), name, nameArea.size() - 1);
  HostArea path{};
  AskHost(dialog, HOST_BAGGAGE_PATH, path.data(),
          static_cast<LONG>(reinterpret_cast<LONG_PTR>(nameArea.data())));
  return AreaText(path);
}

void HostAddBaggage(HWND dialog, const char* path) {
  HostArea area{};
  std::strncpy(area.data(), path, area.size() - 1);
  AskHost(dialog, HOST_BAGGAGE_ADD, area.data(), static_cast<LONG>(kHostPathSize));
}

void HostRemoveBaggage(HWND dialog, const char* name) {
  HostArea area{};
  std::strncpy(area.data(), name, area.size() - 1);
  AskHost(dialog, HOST_BAGGAGE_REMOVE, area.data(), 0);
}

LONG HostMacroEditor(HWND dialog, MacroEditorBlock& block) {
  return AskHost(dialog, HOST_MACRO_EDITOR, &block, 0);
}
