// The real edit dialog 1001, modeless, from the resources linked into the test
// program, with the control library set up around it.
#pragma once

#include <windows.h>

#include <cstring>

#include "dialog/edit_dialog.h"
#include "dialog/module_instance.h"
#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"
#include "tests/dialog/modal_script.h"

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

class TestDialog {
 public:
  explicit TestDialog(DLGPROC proc = EditDialogProc) {
    UseOwnResources();
    KelvoSetUp();
    std::memcpy(buffer, "TAG\0!PICS.LZH;BIRD;", 20);
    std::strcpy(record.helpPath, "C:\\EDITOR\\PIBRED.HLP");
    window = CreateDialogParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_EDIT), nullptr, proc,
                                reinterpret_cast<LPARAM>(&record));
  }
  ~TestDialog() {
    if (IsWindow(window)) DestroyWindow(window);
    KelvoRelease();
  }
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;

  HWND Item(int id) const { return GetDlgItem(window, id); }

  WORD placement = 1;
  char buffer[256] = {};
  EditRecord record{&placement, buffer, sizeof buffer, nullptr, 0, 0, {}};
  HWND window = nullptr;
};
