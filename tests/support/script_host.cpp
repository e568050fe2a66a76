#include "tests/support/script_host.h"

#include <cstring>

namespace {

ScriptHost* g_host = nullptr;

void CopyToArea(const std::string& text, void* area) {
  const std::size_t length = text.size() < kHostPathSize ? text.size() : kHostPathSize - 1;
  std::memcpy(area, text.data(), length);
  static_cast<char*>(area)[length] = '\0';
}

std::string LastComponent(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

LONG ListEntry(ScriptHost& host, void* area, LONG cookie) {
  if (cookie < 0 || static_cast<std::size_t>(cookie) >= host.baggage.size()) return 0;
  CopyToArea(host.baggage[cookie].name, area);
  return cookie + 1;
}

const ScriptHost::Entry* Listed(const ScriptHost& host, const char* name) {
  for (const ScriptHost::Entry& entry : host.baggage)
    if (lstrcmpiA(entry.name.c_str(), name) == 0) return &entry;
  return nullptr;
}

std::string PathOf(const ScriptHost& host, const char* name) {
  if (const ScriptHost::Entry* entry = Listed(host, name)) return entry->path;
  return host.folder.empty() ? std::string() : host.folder + "\\" + name;
}

void Remove(ScriptHost& host, const char* name) {
  for (auto entry = host.baggage.begin(); entry != host.baggage.end(); ++entry) {
    if (entry->name == name) {
      host.baggage.erase(entry);
      return;
    }
  }
}

LONG RunMacroEditor(ScriptHost& host, const MacroEditorBlock& block) {
  host.requests.back().text = block.text;
  host.macroMaxLength = block.maxLength;
  if (host.macroAnswer == 1) std::strcpy(block.text, host.macroResult.c_str());
  return host.macroAnswer;
}

}  // namespace

ScriptHost::ScriptHost() { g_host = this; }

ScriptHost::~ScriptHost() { g_host = nullptr; }

std::vector<WORD> ScriptHost::Commands() const {
  std::vector<WORD> commands;
  for (const HostRequest& request : requests) commands.push_back(request.command);
  return commands;
}

std::vector<HostRequest> ScriptHost::RequestsOf(WORD command) const {
  std::vector<HostRequest> found;
  for (const HostRequest& request : requests)
    if (request.command == command) found.push_back(request);
  return found;
}

LONG CALLBACK ScriptHostCallback(WORD command, void* buffer, LONG argument) {
  if (g_host == nullptr) return 0;
  ScriptHost& host = *g_host;
  host.requests.push_back({command, {}, argument});
  switch (command) {
    case HOST_BAGGAGE_FIRST: return ListEntry(host, buffer, 0);
    case HOST_BAGGAGE_NEXT: return ListEntry(host, buffer, argument);
    case HOST_BAGGAGE_PATH: {
      const char* name = reinterpret_cast<const char*>(argument);
      host.requests.back().text = name;
      CopyToArea(PathOf(host, name), buffer);
      return 0;
    }
    case HOST_BAGGAGE_ADD: {
      const std::string path = static_cast<const char*>(buffer);
      host.requests.back().text = path;
      if (!Listed(host, LastComponent(path).c_str()))
        host.baggage.push_back({LastComponent(path), path});
      return 1;
    }
    case HOST_BAGGAGE_REMOVE:
      host.requests.back().text = static_cast<const char*>(buffer);
      Remove(host, static_cast<const char*>(buffer));
      return 1;
    case HOST_PARENT_WINDOW: return static_cast<LONG>(reinterpret_cast<LONG_PTR>(host.owner));
    case HOST_MACRO_EDITOR: return RunMacroEditor(host, *static_cast<MacroEditorBlock*>(buffer));
  }
  return 0;
}
