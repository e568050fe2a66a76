#include "tests/dialog/launch_script.h"

#include "dialog/ui_seam.h"
#include "tests/dialog/stand_in_editor.h"

namespace {

LaunchScript* g_script = nullptr;
UiSeam g_replaced;

BOOL WINAPI ScriptedShellExecuteEx(SHELLEXECUTEINFOA* request) {
  g_script->shellCalls.push_back(
      {request->hwnd, request->lpVerb ? request->lpVerb : "", request->lpFile, request->nShow});
  request->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(g_script->shellAnswer));
  request->hProcess = nullptr;
  if (g_script->shellAnswer <= 32) return FALSE;
  if (!g_script->shellRuns.empty() && (request->fMask & SEE_MASK_NOCLOSEPROCESS))
    request->hProcess = StartStandIn(g_script->shellRuns, request->lpFile);
  return TRUE;
}

BOOL WINAPI ScriptedCreateProcess(LPCSTR application, LPSTR commandLine,
                                  LPSECURITY_ATTRIBUTES processAttributes,
                                  LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                                  DWORD creationFlags, LPVOID environment, LPCSTR directory,
                                  LPSTARTUPINFOA startup, LPPROCESS_INFORMATION started) {
  g_script->commandLines.push_back(commandLine);
  const std::string line = commandLine;
  const std::size_t argument = line.find(' ');
  if (g_script->fallbackRuns.empty() || argument == std::string::npos) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The stand-in in place of the program; the argument stays the editor's.
  std::string standIn = StandInPrefix(g_script->fallbackRuns) + line.substr(argument + 1);
  return CreateProcessA(application, standIn.data(), processAttributes, threadAttributes,
                        inheritHandles, creationFlags, environment, directory, startup, started);
}

}  // namespace

LaunchScript::LaunchScript() {
  g_script = this;
  g_replaced = g_ui;
  g_ui.shellExecuteEx = ScriptedShellExecuteEx;
  g_ui.createProcess = ScriptedCreateProcess;
}

LaunchScript::~LaunchScript() {
  g_ui.shellExecuteEx = g_replaced.shellExecuteEx;
  g_ui.createProcess = g_replaced.createProcess;
  g_script = nullptr;
}
