#include "bench/edit_probe.h"

#include <cstring>
#include <vector>

#include "bench/stopwatch.h"
#include "resources/resource_ids.h"

namespace bench {
namespace {

constexpr char kOwnerClass[] = "PbredBenchOwner";

struct Probe {
  Stopwatch clock;
  double firstPaint = -1;
  double cancelAt = -1;
};

Probe* g_probe = nullptr;

BOOL CALLBACK HasUpdate(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// Drawn when the dialog shows and neither it nor any window in it waits for
// a paint.
bool Drawn(HWND dialog) {
  if (!IsWindowVisible(dialog) || GetUpdateRect(dialog, nullptr, FALSE)) return false;
  bool found = false;
  EnumChildWindows(dialog, HasUpdate, reinterpret_cast<LPARAM>(&found));
  return !found;
}

// The modal loop tells its owner each time its queue runs dry.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && g_probe != nullptr &&
      g_probe->cancelAt < 0) {
    const auto dialog = reinterpret_cast<HWND>(lParam);
    if (Drawn(dialog)) {
      g_probe->firstPaint = g_probe->clock.Milliseconds();
      g_probe->cancelAt = g_probe->clock.Milliseconds();
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDB_CANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDB_CANCEL)));
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OwnerWindow() {
  static HWND owner = [] {
    WNDCLASSA type{};
    type.lpfnWndProc = OwnerProc;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = kOwnerClass;
    RegisterClassA(&type);
    return CreateWindowA(kOwnerClass, "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  }();
  return owner;
}

}  // namespace

FhEditEntry LoadEditor() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path(self, length);
  path = path.substr(0, path.rfind('\\') + 1) + "PBRED.DLL";
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) return nullptr;
  return reinterpret_cast<FhEditEntry>(reinterpret_cast<void*>(GetProcAddress(module, "FH_EDIT")));
}

bool TimeEdit(FhEditEntry edit, ScriptHost& host, const std::string& control, EditTimes& times) {
  host.owner = OwnerWindow();
  std::vector<char> buffer(256, '\0');
  const std::string stored = std::string("TAG", 4) + control;
  std::memcpy(buffer.data(), stored.data(), stored.size());
  WORD placement = 1;
  Probe probe;
  g_probe = &probe;
  probe.clock.Start();
  edit(&placement, buffer.data(), static_cast<WORD>(buffer.size()), ScriptHostCallback);
  const double returned = probe.clock.Milliseconds();
  g_probe = nullptr;
  if (probe.cancelAt < 0) return false;
  times = {probe.firstPaint, returned - probe.cancelAt};
  return true;
}

}  // namespace bench
