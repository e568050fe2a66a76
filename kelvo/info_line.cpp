#include "kelvo/info_line.h"

#include <cstring>

#include "kelvo/kelvo_protocol.h"

namespace {

constexpr int kInfoTextSize = 256;
// Templates give labels the id -1, which a 16-bit id field keeps as 0xFFFF;
// such a control has no text of its own.
constexpr int kLabelId = 0xFFFF;

HWND InfoText(HWND dialog) { return GetDlgItem(GetDlgItem(dialog, IDW_STATUS), IDT_STATUS_TEXT); }

// The dialog's own child that holds `window`, or null when none does.
HWND DialogChildOf(HWND dialog, HWND window) {
  // Parents only: an owned window, such as a message box, belongs to no control.
  while (window != nullptr && GetAncestor(window, GA_PARENT) != dialog) {
    HWND parent = GetAncestor(window, GA_PARENT);
    window = parent == GetDesktopWindow() ? nullptr : parent;
  }
  if (window == nullptr || window == GetDlgItem(dialog, IDW_STATUS)) return nullptr;
  return window;
}

// A control's info text is the string of its own id in the string table of
// the module whose template made the dialog.
bool InfoTextOf(HWND dialog, HWND control, char* text) {
  if (control == nullptr) return false;
  const int id = GetDlgCtrlID(control);
  if (id <= 0 || id == kLabelId) return false;
  const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  return LoadStringA(module, static_cast<UINT>(id), text, kInfoTextSize) > 0;
}

}  // namespace

void CreateInfoLine(HWND dialog, const char* notice) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  const int lineHeight = metrics.tmHeight + 8;

  RECT client;
  GetClientRect(dialog, &client);
  RECT frame;
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left,
               frame.bottom - frame.top + lineHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  HWND line = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_SUNKEN, 0, client.bottom,
                              client.right, lineHeight, dialog, reinterpret_cast<HMENU>(IDW_STATUS),
                              module, nullptr);
  HWND text =
      CreateWindowExA(0, "STATIC", notice, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                      4, 3, client.right - 8, lineHeight - 6, line,
                      reinterpret_cast<HMENU>(IDT_STATUS_TEXT), module, nullptr);
  if (text != nullptr) SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void UpdateInfoLine(HWND dialog, const char* notice) {
  HWND text = InfoText(dialog);
  if (text == nullptr) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  char wanted[kInfoTextSize];
  if (!InfoTextOf(dialog, DialogChildOf(dialog, WindowFromPoint(cursor)), wanted) &&
      !InfoTextOf(dialog, DialogChildOf(dialog, GetFocus()), wanted)) {
    lstrcpynA(wanted, notice, kInfoTextSize);
  }
  char shown[kInfoTextSize];
  GetWindowTextA(text, shown, kInfoTextSize);
  // Setting the same text again would only make the line flicker.
  if (std::strcmp(shown, wanted) != 0) SetWindowTextA(text, wanted);
}
