#include "entry/fh_edit.h"

#include "dialog/edit_dialog.h"
#include "dialog/module_instance.h"
#include "entry/edit_record.h"
#include "entry/help_path.h"
#include "kelvo/kelvo.h"
#include "resources/resource_ids.h"

static void FillHelpPath(EditRecord& record) {
  char moduleName[kHostPathSize];
  const DWORD length = GetModuleFileNameA(g_moduleInstance, moduleName, sizeof moduleName);
  // A name that fills the area was cut off and its folder cannot be trusted.
  if (length == 0 || length >= sizeof moduleName) moduleName[0] = '\0';
  BuildHelpPath(moduleName, record.helpPath, sizeof record.helpPath);
}

extern "C" SHORT WINAPI FH_EDIT(WORD* placement, char* hostBuffer, WORD bufferSize,
                                HostCallback hostCallback) {
  // Without these there is nothing to edit and nothing to answer through.
  if (placement == nullptr || hostBuffer == nullptr || hostCallback == nullptr) return -1;

  EditRecord record{placement, hostBuffer, bufferSize, hostCallback, 0, 0, {}};
  FillHelpPath(record);

  KelvoSetUp();
  // The callback answers the whole 32-bit handle; the system also finds a
  // window by its low word alone (the handle table's slot), which is all
  // that 16-bit fields such as the archive library's request block keep.
  const auto owner = reinterpret_cast<HWND>(
      static_cast<LONG_PTR>(hostCallback(HOST_PARENT_WINDOW, nullptr, 0)));
  const INT_PTR end = DialogBoxParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_EDIT), owner,
                                      EditDialogProc, reinterpret_cast<LPARAM>(&record));
  KelvoRelease();
  // For an owner that is no window DialogBoxParam answers 0, not -1; the
  // dialog itself never ends with 0.
  return end == 0 ? SHORT{-1} : static_cast<SHORT>(end);
}
