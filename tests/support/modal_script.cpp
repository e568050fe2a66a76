#include "tests/support/modal_script.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

struct Step {
  std::string caption;
  std::function<void(HWND)> action;
  std::function<bool(HWND)> condition;
};

std::deque<Step> g_steps;
UINT_PTR g_timer = 0;
DWORD g_frontSince = 0;  // when the first step began to wait

struct Search {
  const std::string* caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  if (*search->caption == text && IsWindowVisible(window) && IsWindowEnabled(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK EndDialogWindow(HWND window, LPARAM) {
  if (IsWindowVisible(window)) EndDialog(window, IDCANCEL);
  return TRUE;
}

void GiveUp() {
  ADD_FAILURE() << "waited " << kStepSeconds << " s for a window captioned \""
                << g_steps.front().caption << "\"" << (g_steps.front().condition ? " in its state" : "");
  g_steps.clear();
  EnumThreadWindows(GetCurrentThreadId(), EndDialogWindow, 0);
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_steps.empty()) return;
  Search search{&g_steps.front().caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr ||
      (g_steps.front().condition && !g_steps.front().condition(search.found))) {
    if (GetTickCount() - g_frontSince > kStepSeconds * 1000u) GiveUp();
    return;
  }
  // Taken off first: the action may open a modal window whose loop ticks again.
  Step step = std::move(g_steps.front());
  g_steps.pop_front();
  g_frontSince = GetTickCount();
  step.action(search.found);
}

}  // namespace

ModalScript::ModalScript() { g_timer = SetTimer(nullptr, 0, 20, Tick); }

ModalScript::~ModalScript() {
  KillTimer(nullptr, g_timer);
  g_steps.clear();
}

void ModalScript::When(std::string caption, std::function<void(HWND)> action,
                       std::function<bool(HWND)> condition) {
  if (g_steps.empty()) g_frontSince = GetTickCount();
  g_steps.push_back({std::move(caption), std::move(action), std::move(condition)});
}

bool ModalScript::Done() const { return g_steps.empty(); }

void Click(HWND window, int id) { SendDlgItemMessageA(window, id, BM_CLICK, 0, 0); }

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}
