#include "kelvo/page_keys.h"

#include <windows.h>

#include "kelvo/kelvo_protocol.h"
#include "kelvo/mnemonic.h"
#include "kelvo/page_set.h"

namespace {

HHOOK g_filter = nullptr;

bool IsStepKey(const MSG& message) {
  return message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0;
}

struct MnemonicSearch {
  char letter;
  bool taken = false;
};

// The controls the dialog manager would give the mnemonic: shown, enabled
// buttons and statics; a static that shows its "&" has none.
BOOL CALLBACK FindControlMnemonic(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<MnemonicSearch*>(search);
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  const LRESULT code = SendMessageA(window, WM_GETDLGCODE, 0, 0);
  if ((code & (DLGC_BUTTON | DLGC_STATIC)) == 0) return TRUE;
  if ((code & DLGC_STATIC) != 0 && (GetWindowLongA(window, GWL_STYLE) & SS_NOPREFIX) != 0)
    return TRUE;
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  wanted.taken = MnemonicOf(text) == wanted.letter;
  return wanted.taken ? FALSE : TRUE;
}

bool ShownControlTakes(HWND dialog, char letter) {
  MnemonicSearch search{letter};
  EnumChildWindows(dialog, FindControlMnemonic, reinterpret_cast<LPARAM>(&search));
  return search.taken;
}

// True when the page control took the key.
bool HandlePageKey(const MSG& message) {
  const bool step = IsStepKey(message);
  if (!step && message.message != WM_SYSCHAR) return false;
  HWND dialog = GetAncestor(message.hwnd, GA_ROOT);
  HWND pages = FindWindowExA(dialog, nullptr, KELVO_PAGES_CLASS, nullptr);
  if (pages == nullptr || !IsWindowEnabled(pages)) return false;
  if (step) {
    SendMessageA(pages, PGM_STEPPAGE, GetKeyState(VK_SHIFT) < 0 ? 0 : 1, 0);
    return true;
  }
  const char letter = UpperCharacter(static_cast<char>(message.wParam));
  return !ShownControlTakes(dialog, letter) &&
         SendMessageA(pages, PGM_MNEMONIC, static_cast<unsigned char>(letter), 0) != FALSE;
}

LRESULT CALLBACK PageKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && message != nullptr && HandlePageKey(*message)) return TRUE;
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
