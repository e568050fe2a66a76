#include "tests/support/ui_script.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <optional>

#include "dialog/ui_seam.h"

namespace {

std::vector<UiCall> g_calls;
std::deque<int> g_buttons;
std::deque<std::optional<std::string>> g_files;

int WINAPI ScriptedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  g_calls.push_back({"MessageBox", owner, text, caption, type, 0, {}, {}});
  if (!g_buttons.empty()) {
    const int button = g_buttons.front();
    g_buttons.pop_front();
    return button;
  }
  if ((type & MB_TYPEMASK) == MB_OK) return IDOK;
  ADD_FAILURE() << "unscripted question: " << text;
  return IDNO;
}

BOOL WINAPI ScriptedOpenFileName(LPOPENFILENAMEA request) {
  std::string filter;
  for (const char* part = request->lpstrFilter; part && *part; part += std::strlen(part) + 1)
    filter += std::string(filter.empty() ? "" : "|") + part;
  g_calls.push_back({"GetOpenFileName", request->hwndOwner, request->lpstrFile,
                     request->lpstrTitle ? request->lpstrTitle : "", request->Flags, 0,
                     std::string(request->lpstrDefExt ? request->lpstrDefExt : "") + "|" +
                         filter,
                     request->lpstrInitialDir ? request->lpstrInitialDir : ""});
  if (g_files.empty() || !g_files.front()) {
    if (!g_files.empty()) g_files.pop_front();
    return FALSE;
  }
  const std::string path = *g_files.front();
  g_files.pop_front();
  if (path.size() >= request->nMaxFile) return FALSE;
  std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}

BOOL WINAPI ScriptedShellExecuteEx(SHELLEXECUTEINFOA* request) {
  g_calls.push_back({"ShellExecute", request->hwnd, request->lpFile,
                     request->lpVerb ? request->lpVerb : "", static_cast<UINT>(request->nShow), 0,
                     {}, {}});
  request->hInstApp = reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
  return FALSE;
}

BOOL WINAPI ScriptedCreateProcess(LPCSTR, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                                  LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCSTR,
                                  LPSTARTUPINFOA startup, LPPROCESS_INFORMATION) {
  g_calls.push_back({"CreateProcess", nullptr, commandLine, "", startup->wShowWindow, 0, {}, {}});
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

BOOL WINAPI ScriptedWinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  g_calls.push_back({"WinHelp", owner, helpFile ? helpFile : "", "", command, data, {}, {}});
  return TRUE;
}

}  // namespace

UiScript::UiScript() {
  g_calls.clear();
  g_buttons.clear();
  g_files.clear();
  g_ui = {ScriptedMessageBox, ScriptedOpenFileName, ScriptedShellExecuteEx,
          ScriptedCreateProcess, ScriptedWinHelp};
}

UiScript::~UiScript() {
  g_ui = kWindowsUi;
  if (!g_buttons.empty()) ADD_FAILURE() << g_buttons.size() << " scripted answers were not asked";
  if (!g_files.empty()) ADD_FAILURE() << g_files.size() << " scripted files were not asked";
}

void UiScript::Answer(int button) { g_buttons.push_back(button); }

void UiScript::ChooseFile(std::string path) { g_files.emplace_back(std::move(path)); }

void UiScript::CancelFile() { g_files.emplace_back(std::nullopt); }

const std::vector<UiCall>& UiScript::Calls() const { return g_calls; }

std::vector<UiCall> UiScript::CallsOf(std::string_view function) const {
  std::vector<UiCall> calls;
  for (const UiCall& call : g_calls)
    if (call.function == function) calls.push_back(call);
  return calls;
}

std::vector<std::string> UiScript::MessageTexts() const {
  std::vector<std::string> texts;
  for (const UiCall& call : CallsOf("MessageBox")) texts.push_back(call.text);
  return texts;
}
