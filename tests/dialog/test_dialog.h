// The real edit dialog 1001, modeless, from the resources linked into the test
// program, with the control library set up around it and the scripted host's
// callback in its record.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialog/dialog_record.h"
#include "dialog/edit_dialog.h"
#include "dialog/module_instance.h"
#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"
#include "tests/support/modal_script.h"
#include "tests/support/script_host.h"

// Points the dialogs at this program's own resources.
inline void UseOwnResources() { g_moduleInstance = GetModuleHandleA(nullptr); }

// Makes page current as a person would: by clicking along the page control's
// strip of tabs until that page is shown. False when no tab shows it.
inline bool ChoosePage(HWND dialog, int page) {
  HWND pages = GetDlgItem(dialog, IDC_PAGES);
  RECT area;
  GetClientRect(pages, &area);
  for (int x = 0; x < area.right; x += 2) {
    if (SendMessageA(pages, PGM_GETPAGE, 0, 0) == page) return true;
    SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
    SendMessageA(pages, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
  }
  return SendMessageA(pages, PGM_GETPAGE, 0, 0) == page;
}

inline int CurrentPage(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_PAGES, PGM_GETPAGE, 0, 0));
}

struct DialogSetup {
  std::string control = "!PICS.LZH;BIRD;";  // the stored string after the tag
  WORD bufferSize = 256;
  WORD placement = 1;
  DLGPROC proc = EditDialogProc;
};

class TestDialog {
 public:
  // Bytes after the host buffer that the editor must never touch.
  static constexpr std::size_t kGuardBytes = 16;
  static constexpr char kGuard = static_cast<char>(0xEE);

  explicit TestDialog(const DialogSetup& setup = {})
      : placement(setup.placement), buffer(setup.bufferSize + kGuardBytes, '\0') {
    UseOwnResources();
    KelvoSetUp();
    std::fill(buffer.begin() + setup.bufferSize, buffer.end(), kGuard);
    const std::string stored = std::string("TAG", 4) + setup.control;
    std::memcpy(buffer.data(), stored.data(), std::min<std::size_t>(stored.size(), setup.bufferSize));
    record = EditRecord{&placement, buffer.data(), setup.bufferSize, ScriptHostCallback, 0, 0, {}};
    std::strcpy(record.helpPath, "C:\\EDITOR\\PIBRED.HLP");
    window = CreateDialogParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_EDIT), nullptr, setup.proc,
                                reinterpret_cast<LPARAM>(&record));
  }
  ~TestDialog() {
    if (IsWindow(window)) DestroyWindow(window);
    KelvoRelease();
  }
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;

  HWND Item(int id) const { return GetDlgItem(window, id); }

  // The host buffer as the host would read it, without the guard.
  std::string HostBytes() const { return std::string(buffer.data(), record.bufferSize); }
  bool GuardIntact() const {
    return std::all_of(buffer.begin() + record.bufferSize, buffer.end(),
                       [](char c) { return c == kGuard; });
  }

  WORD placement;
  std::vector<char> buffer;
  EditRecord record{};
  HWND window = nullptr;
};
