// The edit dialog's texts fit their controls as on Windows: the dialog draws
// with the bitmap font "MS Sans Serif" that the templates name (in a prefix
// that has Wine's own fonts), and on every page each label, group box and
// button shows its whole text.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"

namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct Control {
  HWND window;
  std::string className;
  std::string text;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM controls) {
  char className[32] = "", text[512] = "";
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, text, sizeof text);
  if (IsWindowVisible(window) && text[0] != '\0')
    reinterpret_cast<std::vector<Control>*>(controls)->push_back({window, className, text});
  return TRUE;
}

// How much of the control's client area its text leaves over, across and
// down: negative when the text does not fit.
SIZE Room(const Control& control) {
  RECT client;
  GetClientRect(control.window, &client);
  HDC dc = GetDC(control.window);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control.window, WM_GETFONT, 0, 0)));
  const LONG style = GetWindowLongA(control.window, GWL_STYLE);
  RECT text = client;
  SIZE room{};
  if (lstrcmpiA(control.className.c_str(), "Static") == 0) {
    // Labels break at words; every line must fit the height.
    DrawTextA(dc, control.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    room = {client.right - text.right, client.bottom - text.bottom};
  } else {
    DrawTextA(dc, control.text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    const LONG kind = style & BS_TYPEMASK;
    const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                     kind == BS_AUTORADIOBUTTON;
    // A check box or radio button draws its box and a gap before the text;
    // a group box and a push button keep a margin on each side.
    const LONG taken = box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 8;
    room = {client.right - text.right - taken, client.bottom - text.bottom};
  }
  SelectObject(dc, previous);
  ReleaseDC(control.window, dc);
  return room;
}

TEST(LabelFit, TheDialogDrawsWithTheBitmapMsSansSerif) {
  ASSERT_TRUE(KelvoSetUp());
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                                   QuietProc, 0);
  ASSERT_NE(dialog, nullptr);
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  char face[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
  KelvoRelease();
  EXPECT_STREQ(face, "MS Sans Serif");
  // A bitmap font: the pitch byte's TMPF_VECTOR bit is clear.
  EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_VECTOR, 0) << "a scalable face stands in";
}

TEST(LabelFit, EveryTextOnEveryPageFitsItsControl) {
  ASSERT_TRUE(KelvoSetUp());
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                                   QuietProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND pages = GetDlgItem(dialog, IDC_PAGES);
  HWND infoLine = GetDlgItem(dialog, IDW_STATUS);
  for (int page = 0; page < 3; ++page) {
    RECT tab{};
    SendMessageA(pages, PGM_GETTABRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&tab));
    SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 4, tab.top + 4));
    ASSERT_EQ(SendMessageA(pages, PGM_GETPAGE, 0, 0), page);
    std::vector<Control> controls;
    EnumChildWindows(dialog, CollectShown, reinterpret_cast<LPARAM>(&controls));
    for (const Control& control : controls) {
      if (control.window == pages || GetParent(control.window) == infoLine) continue;
      const SIZE room = Room(control);
      EXPECT_GE(room.cx, 0) << "page " << page << ": \"" << control.text << "\" is "
                            << -room.cx << " pixels too wide";
      EXPECT_GE(room.cy, 0) << "page " << page << ": \"" << control.text << "\" is "
                            << -room.cy << " pixels too high";
    }
  }
  DestroyWindow(dialog);
  KelvoRelease();
}

}  // namespace
