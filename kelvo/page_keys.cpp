#include "kelvo/page_keys.h"

#include <windows.h>

#include "kelvo/kelvo_protocol.h"
#include "kelvo/page_set.h"

namespace {

HHOOK g_filter = nullptr;

bool IsPageKey(const MSG& message) {
  return message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0;
}

LRESULT CALLBACK PageKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && message != nullptr && IsPageKey(*message)) {
    HWND dialog = GetAncestor(message->hwnd, GA_ROOT);
    HWND pages = FindWindowExA(dialog, nullptr, KELVO_PAGES_CLASS, nullptr);
    if (pages != nullptr && IsWindowEnabled(pages)) {
      SendMessageA(pages, PGM_STEPPAGE, GetKeyState(VK_SHIFT) < 0 ? 0 : 1, 0);
      return TRUE;
    }
  }
  return CallNextHookEx(g_filter, code, wParam, lParam);
}

}  // namespace

void InstallPageKeys() {
  g_filter = SetWindowsHookExA(WH_MSGFILTER, PageKeyFilter, nullptr, GetCurrentThreadId());
}

void RemovePageKeys() {
  if (g_filter != nullptr) UnhookWindowsHookEx(g_filter);
  g_filter = nullptr;
}
