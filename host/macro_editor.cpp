#include "host/macro_editor.h"

#include <windowsx.h>

#include <cstring>
#include <string>

#include "host/host_ids.h"

namespace pbhost {
namespace {

struct MacroEdit {
  MacroEditorBlock* block;
  WORD areaSize;
  WORD limit;
};

HINSTANCE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&RunMacroEditor), &module);
  return module;
}

void OnInit(HWND dialog, MacroEdit& edit) {
  HWND text = GetDlgItem(dialog, IDE_MACRO_TEXT);
  // EM_LIMITTEXT with 0 would lift the limit altogether; a limit of 0 is kept
  // by refusing OK instead.
  if (edit.limit > 0) Edit_LimitText(text, edit.limit);
  std::string current(edit.block->text, strnlen(edit.block->text, edit.areaSize - 1));
  SetWindowTextA(text, current.c_str());
  std::string note = edit.limit > 0
                         ? "At most " + std::to_string(edit.limit) + " characters."
                         : "This embedded window's buffer leaves no room for a macro.";
  SetDlgItemTextA(dialog, IDT_MACRO_LIMIT, note.c_str());
}

void OnOk(HWND dialog, MacroEdit& edit) {
  HWND control = GetDlgItem(dialog, IDE_MACRO_TEXT);
  int length = GetWindowTextLengthA(control);
  if (length > edit.limit) {
    // A macro that was already too long when the dialog opened stays here
    // until it is shortened.
    MessageBeep(MB_ICONEXCLAMATION);
    Edit_SetSel(control, edit.limit, length);
    SetFocus(control);
    return;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(control, text.data(), length + 1);
  std::memset(edit.block->text, 0, edit.areaSize);
  std::memcpy(edit.block->text, text.c_str(), std::strlen(text.c_str()));
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK MacroEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* edit = reinterpret_cast<MacroEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      OnInit(dialog, *reinterpret_cast<MacroEdit*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnOk(dialog, *edit);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

WORD MacroLimit(const MacroEditorBlock& block, WORD areaSize) {
  // A buffer below the editor's margin of 70 makes the maximum wrap round
  // to a large number; one that does not fit the area leaves room for none.
  return areaSize > 0 && block.maxLength < areaSize ? block.maxLength : 0;
}

LONG RunMacroEditor(HWND owner, MacroEditorBlock* block, WORD areaSize) {
  if (!block || block->blockSize != sizeof(MacroEditorBlock) || !block->text || areaSize == 0)
    return 0;
  MacroEdit edit{block, areaSize, MacroLimit(*block, areaSize)};
  INT_PTR result = DialogBoxParamA(OwnModule(), MAKEINTRESOURCEA(IDD_MACRO_EDITOR), owner,
                                   MacroEditorProc, reinterpret_cast<LPARAM>(&edit));
  return result == IDOK ? 1 : 0;
}

}  // namespace pbhost
