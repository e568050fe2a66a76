// The page control: tabs over a page area, each page's controls made from its
// template as children of the dialog, only the current page's shown. It speaks
// PGM_GETPAGE, PGM_SETPAGE and PGM_ENABLEPAGE, and tells the dialog with
// PGN_PAGECHANGED when the author picks another page.
#include "kelvo/kelvo.h"
#include "kelvo/class_registration.h"
#include "kelvo/mnemonic.h"
#include "kelvo/page_set.h"

namespace {

PageSet* SetOf(HWND control) { return reinterpret_cast<PageSet*>(GetWindowLongPtrA(control, 0)); }

bool Holds(const Page& page, HWND window) {
  for (const PageItem& item : page.items) {
    if (item.window == window || IsChild(item.window, window)) return true;
  }
  return false;
}

// Through the dialog, which also moves its default button's mark. A page
// with no control to take the focus leaves it on the frame, never on a
// control that is now hidden.
void FocusFirstTabStop(HWND dialog, const Page& page) {
  HWND target = nullptr;
  for (const PageItem& item : page.items) {
    const LONG style = GetWindowLongA(item.window, GWL_STYLE);
    if (item.visible && (style & WS_TABSTOP) != 0 && (style & WS_DISABLED) == 0) {
      target = item.window;
      break;
    }
  }
  if (target == nullptr) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void ShowPage(HWND control, PageSet& set, int index) {
  if (index == set.current) return;
  Page& leaving = set.pages[static_cast<std::size_t>(set.current)];
  Page& coming = set.pages[static_cast<std::size_t>(index)];
  const bool hadFocus = Holds(leaving, GetFocus());
  for (const PageItem& item : coming.items) {
    if (item.visible) ShowWindow(item.window, SW_SHOWNA);
  }
  for (const PageItem& item : leaving.items) ShowWindow(item.window, SW_HIDE);
  set.current = index;
  if (hadFocus) FocusFirstTabStop(set.dialog, coming);
  InvalidateRect(control, nullptr, TRUE);
}

// The author's choice: the page is shown and the dialog told, unless it is
// the current page already or cannot be chosen.
void ChoosePage(HWND control, PageSet& set, int index) {
  if (index < 0 || index == set.current || !set.pages[static_cast<std::size_t>(index)].enabled) {
    return;
  }
  ShowPage(control, set, index);
  SendMessageA(set.dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), PGN_PAGECHANGED),
               reinterpret_cast<LPARAM>(control));
}

// The next page that can be chosen, after the current one or before it,
// going round.
void StepPage(HWND control, PageSet& set, bool forward) {
  const int count = static_cast<int>(set.pages.size());
  for (int step = 1; step < count; ++step) {
    const int index = ((set.current + (forward ? step : -step)) % count + count) % count;
    if (set.pages[static_cast<std::size_t>(index)].enabled) {
      ChoosePage(control, set, index);
      return;
    }
  }
}

LRESULT ChooseByMnemonic(HWND control, PageSet& set, WPARAM letter) {
  for (std::size_t i = 0; i < set.pages.size(); ++i) {
    if (MnemonicOf(set.pages[i].caption.c_str()) != static_cast<char>(letter)) continue;
    ChoosePage(control, set, static_cast<int>(i));
    return TRUE;
  }
  return FALSE;
}

void EnablePage(HWND control, PageSet& set, WPARAM enable, LPARAM index) {
  if (index < 0 || static_cast<std::size_t>(index) >= set.pages.size()) return;
  set.pages[static_cast<std::size_t>(index)].enabled = enable != 0;
  InvalidateRect(control, nullptr, TRUE);
}

LRESULT OnCreate(HWND control, const CREATESTRUCTA& create) {
  auto* set = new PageSet;
  SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(set));
  set->dialog = create.hwndParent;
  set->tabHeight = TabStripHeight(create.hwndParent);
  const POINT pageOrigin{create.x, create.y + set->tabHeight};
  if (!BuildPages(*set, create.hInstance, create.lpszName, pageOrigin)) {
    // No control of a page that failed stays behind in the dialog.
    for (const Page& page : set->pages) {
      for (const PageItem& item : page.items) DestroyWindow(item.window);
    }
    return -1;
  }
  LayOutTabs(*set, control);
  // The template disables the control until its pages exist; now they do.
  EnableWindow(control, TRUE);
  return 0;
}

LRESULT GetTabRect(const PageSet& set, WPARAM index, LPARAM rect) {
  if (index >= set.pages.size() || rect == 0) return FALSE;
  *reinterpret_cast<RECT*>(rect) = set.pages[index].tab;
  return TRUE;
}

LRESULT OnHitTest(HWND control, const PageSet& set, LPARAM lParam) {
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ScreenToClient(control, &point);
  // Below the tabs the page's own controls take the mouse.
  return point.y < set.tabHeight ? HTCLIENT : HTTRANSPARENT;
}

LRESULT CALLBACK PageControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  PageSet* set = SetOf(control);
  switch (message) {
    case WM_CREATE:
      return OnCreate(control, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY:
      SetWindowLongPtrA(control, 0, 0);
      delete set;
      return 0;
  }
  if (set == nullptr) return DefWindowProcA(control, message, wParam, lParam);
  switch (message) {
    case PGM_GETPAGE:
      return set->current;
    case PGM_SETPAGE:
      ShowPage(control, *set, 0);
      return 0;
    case PGM_ENABLEPAGE:
      EnablePage(control, *set, wParam, lParam);
      return 0;
    case PGM_STEPPAGE:
      StepPage(control, *set, wParam != 0);
      return 0;
    case PGM_MNEMONIC:
      return ChooseByMnemonic(control, *set, wParam);
    case PGM_GETTABRECT:
      return GetTabRect(*set, wParam, lParam);
    case WM_NCHITTEST:
      return OnHitTest(control, *set, lParam);
    case WM_LBUTTONDOWN:
      ChoosePage(
          control, *set,
          TabAt(*set, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(control, &paint);
      PaintTabs(*set, control, dc);
      EndPaint(control, &paint);
      return 0;
    }
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace

bool RegisterPageControlClass(HINSTANCE library) {
  return RegisterControlClass(library, KELVO_PAGES_CLASS, PageControlProc, 0);
}
