// The keyboard on the edit dialog's pages, as the modal dialog box's own loop
// takes it: key messages posted to the focus, the modifier keys in the
// thread's key state. Tab and Shift+Tab stay on the shown page and the frame,
// and a mnemonic reaches only a control of the shown page.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"
#include "tests/kelvo/page_ids.h"

namespace {

const std::set<int> kFrameIds = {IDB_OK, IDB_CANCEL, IDB_HELP, IDB_OTHER_DLL, IDB_ABOUT};
// The mnemonics of the tabs "&Baggage", "&Files" and "&Options".
const std::string kTabLetters = "BFO";

struct Key {
  UINT code;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

struct KeyRun {
  std::function<void(HWND dialog)> prepare;  // before the first key
  std::vector<Key> keys;
  std::size_t sent = 0;
  std::vector<int> focusAfter;  // the focus's id after each key
  std::vector<int> pageAfter;   // the shown page after each key
  std::vector<int> clicked;     // every BN_CLICKED, in order
  int pageChanges = 0;          // PGN_PAGECHANGED notifications
};
KeyRun* g_run = nullptr;

constexpr UINT_PTR kKeyTimer = 1;

void SetModifiers(const Key& key) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = key.shift ? 0x80 : 0;
  state[VK_CONTROL] = key.control ? 0x80 : 0;
  state[VK_MENU] = key.alt ? 0x80 : 0;
  SetKeyboardState(state);
}

// A key pressed and let go, as the keyboard driver queues it for the focus;
// with Alt it comes as a system key, which TranslateMessage makes WM_SYSCHAR.
void PostKey(const Key& key) {
  SetModifiers(key);
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key.code, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM altHeld = key.alt ? 1 << 29 : 0;
  HWND focus = GetFocus();
  PostMessageA(focus, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.code, altHeld | scan | 1);
  PostMessageA(focus, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.code,
               altHeld | scan | static_cast<LPARAM>(0xC0000001));
}

// Each tick records where the last key left the focus and sends the next;
// queued keys are handled before the next tick, which comes only once the
// queue is empty.
void OnKeyTimer(HWND dialog) {
  KeyRun& run = *g_run;
  if (run.sent > 0) {
    run.focusAfter.push_back(GetDlgCtrlID(GetFocus()));
    run.pageAfter.push_back(
        static_cast<int>(SendDlgItemMessageA(dialog, IDC_PAGES, PGM_GETPAGE, 0, 0)));
  }
  if (run.sent == run.keys.size()) {
    SetModifiers({});
    KillTimer(dialog, kKeyTimer);
    EndDialog(dialog, IDB_OK);
    return;
  }
  PostKey(run.keys[run.sent++]);
}

INT_PTR CALLBACK KeyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kKeyTimer, 10, nullptr);
      if (g_run->prepare) g_run->prepare(dialog);
      return FALSE;  // prepare has placed the focus
    case WM_TIMER:
      if (wParam == kKeyTimer) OnKeyTimer(dialog);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) g_run->clicked.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == IDC_PAGES && HIWORD(wParam) == PGN_PAGECHANGED) ++g_run->pageChanges;
      return TRUE;
  }
  return FALSE;
}

// Runs the keys in the edit dialog's modal loop.
void RunKeys(KeyRun& run) {
  g_run = &run;
  ASSERT_TRUE(KelvoSetUp());
  const INT_PTR end = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDIT),
                                      nullptr, KeyDialogProc, 0);
  KelvoRelease();
  g_run = nullptr;
  ASSERT_EQ(end, IDB_OK) << "the dialog did not run its keys to the end";
  ASSERT_EQ(run.focusAfter.size(), run.keys.size());
}

// Shows page `index` by a click on its tab, and starts on OK.
std::function<void(HWND)> StartOnPage(int index) {
  return [index](HWND dialog) {
    HWND pages = GetDlgItem(dialog, IDC_PAGES);
    RECT tab{};
    SendMessageA(pages, PGM_GETTABRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    const LPARAM middle = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(pages, WM_LBUTTONUP, 0, middle);
    SetFocus(GetDlgItem(dialog, IDB_OK));
  };
}

bool OnPageOrFrame(int id, int page) {
  const std::vector<int>& ids = kPageIds[page];
  return kFrameIds.count(id) != 0 || std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(PageKeyboard, TabAndShiftTabMoveThroughTheShownPageAndTheFrameOnly) {
  // Every control of the dialog that takes the focus on Tab, per page.
  const std::set<int> tabStops[] = {
      {1002, 1016, 1017, 1018, 1019},
      {1007, 1008, 1020, 1021, 1025, 1026, 1009, 1032, 1030, 1029, 1031},
      {1012, 1011, 1010, 1023, 1027, 1003, 1004, 1005, 1014, 1024, 1013, 1022, 1028},
  };
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    for (bool shift : {false, true}) {
      KeyRun run;
      run.prepare = StartOnPage(page);
      // Twice round the page and the frame.
      run.keys.assign(2 * (tabStops[page].size() + kFrameIds.size()), Key{VK_TAB, shift});
      RunKeys(run);
      std::set<int> reached;
      for (int id : run.focusAfter) {
        EXPECT_TRUE(OnPageOrFrame(id, page)) << (shift ? "Shift+Tab" : "Tab") << " reached " << id;
        reached.insert(id);
      }
      std::set<int> expected = tabStops[page];
      expected.insert(kFrameIds.begin(), kFrameIds.end());
      EXPECT_EQ(reached, expected) << (shift ? "Shift+Tab" : "Tab");
    }
  }
}

// The mnemonic letter of a control's text, in capitals, or 0.
char MnemonicOf(HWND control) {
  char text[256] = "";
  GetWindowTextA(control, text, sizeof text);
  const char* amp = std::strchr(text, '&');
  return amp != nullptr && amp[1] != '\0' ? static_cast<char>(std::toupper(amp[1])) : '\0';
}

BOOL CALLBACK CollectMnemonic(HWND control, LPARAM letters) {
  const char letter = MnemonicOf(control);
  auto& found = *reinterpret_cast<std::string*>(letters);
  if (letter != '\0' && found.find(letter) == std::string::npos) found += letter;
  return TRUE;
}

// Alt and the key that types `letter`, with Shift where the layout needs it.
Key AltKey(char letter) {
  const SHORT typed = VkKeyScanA(letter);
  return {static_cast<UINT>(LOBYTE(typed)), (HIBYTE(typed) & 1) != 0, false, true};
}

TEST(PageKeyboard, AMnemonicReachesAControlOfTheShownPageOnly) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::string letters;             // every page's, labels and group boxes too
    std::multiset<char> ownLetters;  // the shown page's buttons'
    std::vector<std::pair<char, int>> ownButtons;
    KeyRun run;
    run.prepare = [&, page](HWND dialog) {
      std::string all;
      EnumChildWindows(dialog, CollectMnemonic, reinterpret_cast<LPARAM>(&all));
      for (int id : kPageIds[page]) {
        const char letter = MnemonicOf(GetDlgItem(dialog, id));
        if (letter == '\0') continue;
        ownLetters.insert(letter);
        ownButtons.push_back({letter, id});
      }
      // A tab's letter that no control of the page takes changes the page.
      for (char letter : all)
        if (kTabLetters.find(letter) == std::string::npos || ownLetters.count(letter) != 0)
          letters += letter;
      for (char letter : letters) run.keys.push_back(AltKey(letter));
      StartOnPage(page)(dialog);
    };
    RunKeys(run);
    for (std::size_t i = 0; i < run.focusAfter.size(); ++i) {
      EXPECT_TRUE(OnPageOrFrame(run.focusAfter[i], page))
          << "Alt+" << letters[i] << " put the focus on " << run.focusAfter[i];
    }
    for (int id : run.clicked) EXPECT_TRUE(OnPageOrFrame(id, page)) << "clicked " << id;
    // A letter that only one button of the page carries clicks that button.
    for (const auto& [letter, id] : ownButtons) {
      if (ownLetters.count(letter) != 1) continue;
      EXPECT_NE(std::find(run.clicked.begin(), run.clicked.end(), id), run.clicked.end())
          << "Alt+" << letter << " did not click " << id;
    }
  }
}

struct TabLetterCase {
  int start;
  char letter;
  int shown;  // the page shown afterwards
};

TEST(PageKeyboard, AltAndATabsLetterShowsItsPageUnlessAShownControlHasTheLetter) {
  // "Unselect &file" on the Files page, "Scroll &bar" and "Play &Once" on the
  // Options page keep their letters there.
  const TabLetterCase cases[] = {
      {0, 'F', 1}, {0, 'O', 2}, {0, 'B', 0}, {1, 'B', 0}, {1, 'O', 2},
      {1, 'F', 1}, {2, 'F', 1}, {2, 'B', 2}, {2, 'O', 2},
  };
  for (const TabLetterCase& c : cases) {
    SCOPED_TRACE(std::string("page ") + std::to_string(c.start) + " Alt+" + c.letter);
    KeyRun run;
    run.prepare = StartOnPage(c.start);
    run.keys = {AltKey(c.letter)};
    RunKeys(run);
    EXPECT_EQ(run.pageAfter.at(0), c.shown);
    // The page control tells the dialog of the author's choice.
    EXPECT_EQ(run.pageChanges, (c.start != 0) + (c.shown != c.start));
    EXPECT_TRUE(OnPageOrFrame(run.focusAfter.at(0), c.shown)) << run.focusAfter.at(0);
  }
}

TEST(PageKeyboard, AltAndTheLetterOfAPageThatCannotBeChosenStaysPut) {
  KeyRun run;
  run.prepare = [](HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_PAGES, PGM_ENABLEPAGE, 0, 1);
    SetFocus(GetDlgItem(dialog, IDC_BAGGAGE_LIST));
  };
  run.keys = {AltKey('F')};
  RunKeys(run);
  EXPECT_EQ(run.pageAfter.at(0), 0);
  EXPECT_EQ(run.pageChanges, 0);
}

TEST(PageKeyboard, APageWithoutATabStopLeavesTheFocusOnAShownControl) {
  KeyRun run;
  run.prepare = [](HWND dialog) {
    for (int id : kPageIds[1]) EnableWindow(GetDlgItem(dialog, id), FALSE);
    SetFocus(GetDlgItem(dialog, IDC_BAGGAGE_LIST));
  };
  run.keys = {{VK_TAB, false, true}, {VK_TAB}, {VK_TAB, false, true}};
  RunKeys(run);
  // Ctrl+Tab to the Files page, whose controls are all disabled: the focus
  // leaves the hidden combo box for the frame; Tab goes on from there.
  EXPECT_TRUE(kFrameIds.count(run.focusAfter[0])) << run.focusAfter[0];
  EXPECT_TRUE(kFrameIds.count(run.focusAfter[1])) << run.focusAfter[1];
  // On to the Options page, whose first tab stop takes it.
  EXPECT_TRUE(OnPageOrFrame(run.focusAfter[2], 2)) << run.focusAfter[2];
}

}  // namespace
