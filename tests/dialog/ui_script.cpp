#include "tests/dialog/ui_script.h"

#include <shellapi.h>

#include "dialog/ui_seam.h"

namespace {

std::vector<UiCall> g_calls;

int WINAPI ScriptedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  g_calls.push_back({"MessageBox", owner, text, caption, type, 0});
  return IDOK;
}

BOOL WINAPI ScriptedOpenFileName(LPOPENFILENAMEA request) {
  g_calls.push_back({"GetOpenFileName", request->hwndOwner, "", "", 0, 0});
  return FALSE;
}

HINSTANCE WINAPI ScriptedShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR,
                                      LPCSTR, INT show) {
  g_calls.push_back({"ShellExecute", owner, file, operation ? operation : "",
                     static_cast<UINT>(show), 0});
  return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

UINT WINAPI ScriptedWinExec(LPCSTR commandLine, UINT show) {
  g_calls.push_back({"WinExec", nullptr, commandLine, "", show, 0});
  return ERROR_FILE_NOT_FOUND;
}

BOOL WINAPI ScriptedWinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  g_calls.push_back({"WinHelp", owner, helpFile ? helpFile : "", "", command, data});
  return TRUE;
}

}  // namespace

UiScript::UiScript() {
  g_calls.clear();
  g_ui = {ScriptedMessageBox, ScriptedOpenFileName, ScriptedShellExecute, ScriptedWinExec,
          ScriptedWinHelp};
}

UiScript::~UiScript() { g_ui = kWindowsUi; }

const std::vector<UiCall>& UiScript::Calls() const { return g_calls; }

std::vector<UiCall> UiScript::HelpCalls() const {
  std::vector<UiCall> help;
  for (const UiCall& call : g_calls)
    if (call.function == "WinHelp") help.push_back(call);
  return help;
}
