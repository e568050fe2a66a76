// A host for dialog tests: a baggage of names bound to paths, a macro editor
// with a scripted answer, and a record of every command asked. The host
// callback carries no context, so one ScriptHost at a time answers it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "entry/host_callback.h"

struct HostRequest {
  WORD command;
  std::string text;  // the name or path handed over, or the macro given to the editor
  LONG argument;
};

class ScriptHost {
 public:
  ScriptHost();
  ~ScriptHost();
  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;

  struct Entry {
    std::string name;
    std::string path;
  };
  // Listed in this order; HOST_BAGGAGE_ADD appends the path's last component.
  std::vector<Entry> baggage;
  // Where HOST_BAGGAGE_PATH puts a name it does not list, as PBHOST does
  // (empty: such a name gets no path).
  std::string folder;
  HWND owner = nullptr;

  // What HOST_MACRO_EDITOR answers, and the text it leaves in the area.
  LONG macroAnswer = 0;
  std::string macroResult;
  WORD macroMaxLength = 0;  // as the last call's block gave it

  std::vector<HostRequest> requests;
  std::vector<WORD> Commands() const;
  std::vector<HostRequest> RequestsOf(WORD command) const;
};

LONG CALLBACK ScriptHostCallback(WORD command, void* buffer, LONG argument);
