// KELVO.DLL's classes on the module's real templates: the main dialog class,
// the page control and its protocol, the info line and the picture button.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"
#include "tests/kelvo/page_ids.h"
#include "tests/support/waits.h"

namespace {

constexpr char kNotice[] = "Test notice line";

struct Command {
  int id;
  int code;
  HWND source;
};

struct Seen {
  std::vector<Command> commands;
  std::vector<UINT> measured;
  int timers = 0;
};
Seen g_seen;

// Records what reaches the dialog; puts its own notice into the info line as
// the editor's frame does.
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(GetDlgItem(dialog, IDW_STATUS), IDT_STATUS_TEXT, kNotice);
      return TRUE;
    case WM_COMMAND:
      g_seen.commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      return TRUE;
    case WM_TIMER:
      ++g_seen.timers;
      return TRUE;
    case WM_MEASUREITEM:
      g_seen.measured.push_back(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID);
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 15;
      return TRUE;
  }
  return FALSE;
}

std::string TextOf(HWND window) {
  char text[256];
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string InfoTextOf(int id) {
  char text[256];
  LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), text, sizeof text);
  return text;
}

class MainDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KelvoSetUp());
    g_seen = {};
    SetCursorPos(0, 0);
    dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                                RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    pages = GetDlgItem(dialog, IDC_PAGES);
    ASSERT_NE(pages, nullptr);
  }
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
    KelvoRelease();
  }

  LRESULT Page() { return SendMessageA(pages, PGM_GETPAGE, 0, 0); }

  // The author's click on the tab of `index`.
  void ClickTab(int index) {
    RECT tab{};
    ASSERT_TRUE(SendMessageA(pages, PGM_GETTABRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&tab)));
    SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    SendMessageA(pages, WM_LBUTTONUP, 0,
                 MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
  }

  int PageChanges() {
    int count = 0;
    for (const Command& c : g_seen.commands) {
      if (c.id == IDC_PAGES && c.code == PGN_PAGECHANGED && c.source == pages) ++count;
    }
    return count;
  }

  HWND InfoLine() { return GetDlgItem(GetDlgItem(dialog, IDW_STATUS), IDT_STATUS_TEXT); }

  HWND dialog = nullptr;
  HWND pages = nullptr;
};

TEST(KelvoLibrary, ExportsItsEntriesByOrdinalOnly) {
  HMODULE library = GetModuleHandleA("KELVO.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(GetProcAddress(library, MAKEINTRESOURCEA(2)), nullptr);
  EXPECT_NE(GetProcAddress(library, MAKEINTRESOURCEA(3)), nullptr);
  EXPECT_EQ(GetProcAddress(library, "KelvoSetUp"), nullptr);
  EXPECT_EQ(GetProcAddress(library, "KelvoRelease"), nullptr);
}

TEST(KelvoLibrary, SetUpNestsAndTheLastReleaseUnregisters) {
  HMODULE library = GetModuleHandleA("KELVO.dll");
  WNDCLASSA found;
  ASSERT_TRUE(KelvoSetUp());
  ASSERT_TRUE(KelvoSetUp());
  for (const char* name :
       {KELVO_DIALOG_CLASS, KELVO_ABOUT_CLASS, KELVO_PAGES_CLASS, KELVO_PICTURE_CLASS}) {
    EXPECT_TRUE(GetClassInfoA(library, name, &found)) << name;
  }
  KelvoRelease();
  EXPECT_TRUE(GetClassInfoA(library, KELVO_PAGES_CLASS, &found));
  KelvoRelease();
  for (const char* name :
       {KELVO_DIALOG_CLASS, KELVO_ABOUT_CLASS, KELVO_PAGES_CLASS, KELVO_PICTURE_CLASS}) {
    EXPECT_FALSE(GetClassInfoA(library, name, &found)) << name;
  }
  // Without the classes the edit dialog cannot be made.
  EXPECT_EQ(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                               RecordingProc, 0),
            nullptr);
}

TEST_F(MainDialog, PageProtocol) {
  EXPECT_EQ(Page(), 0);
  EXPECT_TRUE(IsWindowEnabled(pages));

  enum Action { click, setPage, disableFiles, enableFiles };
  struct Step {
    Action action;
    int tab;
    LRESULT page;  // current afterwards
    int changes;   // PGN_PAGECHANGED so far
  };
  const Step steps[] = {
      {click, 1, 1, 1},        {click, 2, 2, 2},
      {click, 2, 2, 2},                           // the current page again: no change
      {setPage, 0, 0, 2},                         // set by the program, not chosen by the author
      {disableFiles, 0, 0, 2}, {click, 1, 0, 2},  // a disabled page cannot be chosen
      {click, 2, 2, 3},                           // the others can
      {enableFiles, 0, 2, 3},  {click, 1, 1, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(&step - steps);
    switch (step.action) {
      case click:
        ClickTab(step.tab);
        break;
      case setPage:
        EXPECT_EQ(SendMessageA(pages, PGM_SETPAGE, 0, 0), 0);
        break;
      case disableFiles:
        SendMessageA(pages, PGM_ENABLEPAGE, 0, 1);
        break;
      case enableFiles:
        SendMessageA(pages, PGM_ENABLEPAGE, 1, 1);
        break;
    }
    EXPECT_EQ(Page(), step.page);
    EXPECT_EQ(PageChanges(), step.changes);
  }
}

// Ctrl+Tab (with Shift: backwards) as the modal dialog box's loop hands it
// to the message filter; true when the filter took the key.
bool PressCtrlTab(HWND focus, bool shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE pressed[256];
  std::copy(std::begin(keys), std::end(keys), pressed);
  pressed[VK_CONTROL] = 0x80;
  pressed[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(pressed);
  MSG key{focus, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  const bool taken = CallMsgFilterA(&key, MSGF_DIALOGBOX) != 0;
  SetKeyboardState(keys);
  return taken;
}

TEST_F(MainDialog, CtrlTabChoosesTheNextPageThatCanBeChosen) {
  HWND focus = GetDlgItem(dialog, IDB_OK);
  struct Step {
    bool shift;
    bool filesEnabled;
    LRESULT page;
  };
  const Step steps[] = {{false, true, 1},  {false, true, 2},  {false, true, 0}, {true, true, 2},
                        {false, false, 0}, {false, false, 2}, {true, false, 0}};
  int changes = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(&step - steps);
    SendMessageA(pages, PGM_ENABLEPAGE, step.filesEnabled, 1);
    EXPECT_TRUE(PressCtrlTab(focus, step.shift));
    EXPECT_EQ(Page(), step.page);
    EXPECT_EQ(PageChanges(), ++changes);
  }
  // A plain Tab is left to the dialog manager.
  MSG plainTab{focus, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(CallMsgFilterA(&plainTab, MSGF_DIALOGBOX));
}

TEST_F(MainDialog, AReleaseWhileTheDialogIsOpenDoesNotSpoilTheNextSetUp) {
  KelvoRelease();
  ASSERT_TRUE(KelvoSetUp());
  HWND second = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                                   RecordingProc, 0);
  EXPECT_NE(second, nullptr);
  DestroyWindow(second);
}

TEST_F(MainDialog, ADialogThatSetsThePageOnTheNotificationIsObeyed) {
  // The editor sends the author back to the first page from inside the
  // notification; the control must end on that page.
  static HWND s_pages;
  s_pages = pages;
  auto back = [](HWND d, UINT m, WPARAM w, LPARAM l) -> INT_PTR {
    if (m == WM_COMMAND && LOWORD(w) == IDC_PAGES && HIWORD(w) == PGN_PAGECHANGED) {
      SendMessageA(s_pages, PGM_SETPAGE, 0, 0);
    }
    return RecordingProc(d, m, w, l);
  };
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+back));
  ClickTab(2);
  EXPECT_EQ(PageChanges(), 1);
  EXPECT_EQ(Page(), 0);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1002)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1014)));
}

TEST_F(MainDialog, OnlyTheCurrentPagesControlsAreShown) {
  for (int page = 0; page < 3; ++page) {
    ClickTab(page);
    ASSERT_EQ(Page(), page);
    for (int other = 0; other < 3; ++other) {
      for (int id : kPageIds[other]) {
        EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, id)) != 0, other == page)
            << "page " << page << " control " << id;
      }
    }
  }
}

TEST_F(MainDialog, EveryPageControlIsTheDialogsChildInsideThePageAreaAndNotifiesIt) {
  RECT area;
  GetWindowRect(pages, &area);
  RECT firstTab{};
  SendMessageA(pages, PGM_GETTABRECT, 0, reinterpret_cast<LPARAM>(&firstTab));
  area.top += firstTab.bottom;

  for (int page = 0; page < 3; ++page) {
    ClickTab(page);
    for (int id : kPageIds[page]) {
      SCOPED_TRACE(id);
      HWND control = GetDlgItem(dialog, id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(GetParent(control), dialog);
      RECT place;
      GetWindowRect(control, &place);
      EXPECT_GE(place.left, area.left);
      EXPECT_GE(place.top, area.top);
      EXPECT_LE(place.right, area.right);
      EXPECT_LE(place.bottom, area.bottom);

      char className[32];
      GetClassNameA(control, className, sizeof className);
      const std::string kind = CharUpperA(className);
      // Focus comes from elsewhere, so that every control reports getting it.
      SetFocus(GetDlgItem(dialog, IDB_OK));
      g_seen.commands.clear();
      int expected = BN_CLICKED;
      if (kind == "BUTTON") {
        SendMessageA(control, BM_CLICK, 0, 0);
      } else {
        SetFocus(control);
        expected = kind == "EDIT" ? EN_SETFOCUS : kind == "LISTBOX" ? LBN_SETFOCUS : CBN_SETFOCUS;
      }
      bool notified = false;
      for (const Command& c : g_seen.commands)
        notified |= c.id == id && c.code == expected && c.source == control;
      EXPECT_TRUE(notified) << kind;
    }
  }
  // The owner-drawn lists asked the dialog for their rows' height.
  for (UINT id : {1007u, 1008u, 1014u}) {
    EXPECT_NE(std::find(g_seen.measured.begin(), g_seen.measured.end(), id), g_seen.measured.end())
        << id;
  }
}

TEST_F(MainDialog, PageListsAreReadFromTheControlsText) {
  struct Case {
    const char* pages;
    int tabs;  // 0: the control cannot be made
  };
  const Case cases[] = {
      {"PG_BAGGAGE+PG_FILES+PG_OPTIONS", 3},
      {"PG_OPTIONS", 1},
      {"pg_files+PG_BAGGAGE", 2},
      {"PG_BAGGAGE+PG_NONE", 0},
      {"PG_BAGGAGE+", 0},
      {"ARCHIV", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    HWND before = GetWindow(dialog, GW_CHILD);
    int childrenBefore = 0;
    for (HWND w = before; w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) ++childrenBefore;

    HWND control = CreateWindowExA(0, KELVO_PAGES_CLASS, c.pages, WS_CHILD, 0, 0, 400, 300, dialog,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    int tabs = 0;
    RECT tab;
    while (control != nullptr && SendMessageA(control, PGM_GETTABRECT, static_cast<WPARAM>(tabs),
                                              reinterpret_cast<LPARAM>(&tab))) {
      ++tabs;
    }
    EXPECT_EQ(tabs, c.tabs);
    EXPECT_EQ(control != nullptr, c.tabs > 0);
    if (control != nullptr) {
      DestroyWindow(control);
    } else {
      // A list that cannot be built leaves no controls of its pages behind.
      int childrenAfter = 0;
      for (HWND w = GetWindow(dialog, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        ++childrenAfter;
      EXPECT_EQ(childrenAfter, childrenBefore);
    }
  }
}

TEST_F(MainDialog, InfoLineShowsTheFocusedControlsTextOrTheNotice) {
  HWND line = InfoLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(GetParent(GetParent(line)), dialog);
  EXPECT_EQ(TextOf(line), kNotice);
  // Along the bottom, below every control of the template, inside the dialog.
  RECT strip, preview, client;
  GetWindowRect(GetParent(line), &strip);
  GetWindowRect(GetDlgItem(dialog, IDT_PREVIEW), &preview);
  GetClientRect(dialog, &client);
  MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_GE(strip.top, preview.bottom);
  EXPECT_EQ(strip.bottom, client.bottom);
  EXPECT_EQ(strip.left, client.left);
  EXPECT_EQ(strip.right, client.right);

  struct Case {
    int page;
    int focus;
    std::string shown;
  };
  const Case cases[] = {
      {0, IDE_MACRO, InfoTextOf(IDE_MACRO)},
      {0, IDB_ABOUT, kNotice},  // no info text of its own
      {1, IDE_SELECTION, InfoTextOf(IDE_SELECTION)},
      {2, IDX_BUTTON_BORDER, InfoTextOf(IDX_BUTTON_BORDER)},
      {2, IDX_SCROLL_BAR, kNotice},
      {0, IDB_OK, InfoTextOf(IDB_OK)},
  };
  for (const Case& c : cases) {
    ClickTab(c.page);
    SetFocus(GetDlgItem(dialog, c.focus));
    testsupport::PumpUntil([&] { return TextOf(line) == c.shown; },
                           "the info line to show \"" + c.shown + "\" for control " +
                               std::to_string(c.focus),
                           dialog);
  }
}

TEST_F(MainDialog, InfoLineShowsTheTextOfTheControlUnderTheMouse) {
  SetFocus(GetDlgItem(dialog, IDB_ABOUT));
  RECT place;
  GetWindowRect(GetDlgItem(dialog, IDB_ADD_ARCHIVE), &place);
  SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  POINT cursor{};
  GetCursorPos(&cursor);
  if (cursor.x != (place.left + place.right) / 2)
    GTEST_SKIP() << "this display does not move the mouse";
  testsupport::PumpUntil([&] { return TextOf(InfoLine()) == InfoTextOf(IDB_ADD_ARCHIVE); },
                         "the info line to show the text of the control under the mouse", dialog);
  SetCursorPos(0, 0);
}

TEST_F(MainDialog, TimerMessagesArriveOnTheirOwn) {
  testsupport::PumpUntil([] { return g_seen.timers >= 3; }, "three WM_TIMER messages", dialog);
}

// The first pixel of the About picture's gradient.
constexpr COLORREF kPictureTopLeft = RGB(16, 48, 128);

INT_PTR CALLBACK AboutRecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_seen.commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
  }
  return message == WM_INITDIALOG;
}

// What a window draws, read from a memory bitmap.
COLORREF TopLeftPixelOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  const DWORD pixel = *static_cast<const DWORD*>(bits);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

TEST(PictureButton, ShowsTheUnpackedPictureAndClicksLikeAButton) {
  ASSERT_TRUE(KelvoSetUp());
  g_seen = {};
  HWND about = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), nullptr,
                                  AboutRecordingProc, 0);
  ASSERT_NE(about, nullptr);
  HWND picture = GetDlgItem(about, IDB_ABOUT_PICTURE);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(TopLeftPixelOf(picture), kPictureTopLeft);

  SendMessageA(picture, BM_CLICK, 0, 0);
  ASSERT_EQ(g_seen.commands.size(), 1u);
  EXPECT_EQ(g_seen.commands[0].id, IDB_ABOUT_PICTURE);
  EXPECT_EQ(g_seen.commands[0].code, BN_CLICKED);
  EXPECT_EQ(g_seen.commands[0].source, picture);
  DestroyWindow(about);
  KelvoRelease();
}

TEST(AboutClass, GrowsTheBoxToHoldThePictureAndCentresItOverItsOwner) {
  ASSERT_TRUE(KelvoSetUp());
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr,
                               nullptr, nullptr, nullptr);
  HWND about = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), owner,
                                  AboutRecordingProc, 0);
  ASSERT_NE(about, nullptr);
  RECT box, frame;
  GetWindowRect(about, &box);
  GetWindowRect(owner, &frame);
  EXPECT_LE(std::abs((box.left + box.right) - (frame.left + frame.right)), 1);
  EXPECT_LE(std::abs((box.top + box.bottom) - (frame.top + frame.bottom)), 1);
  RECT client, picture;
  GetClientRect(about, &client);
  GetWindowRect(GetDlgItem(about, IDB_ABOUT_PICTURE), &picture);
  MapWindowPoints(nullptr, about, reinterpret_cast<POINT*>(&picture), 2);
  EXPECT_GT(client.right, picture.right);
  EXPECT_GT(client.bottom, picture.bottom);
  DestroyWindow(about);
  DestroyWindow(owner);
  KelvoRelease();
}

TEST(PictureButton, AModuleWithoutThePictureGetsAPlainFace) {
  ASSERT_TRUE(KelvoSetUp());
  // KELVO.DLL itself holds no "ARCHIV".
  HWND plain = CreateWindowExA(0, KELVO_PICTURE_CLASS, "", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                               GetModuleHandleA("KELVO.dll"), nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(TopLeftPixelOf(plain), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(plain);
  KelvoRelease();
}

}  // namespace
