#include "dialog/selection_commands.h"

#include <windowsx.h>

#include <string>

#include "controldata/selection_string.h"
#include "controldata/text_areas.h"
#include "dialog/control_fields.h"
#include "dialog/messages.h"
#include "resources/resource_ids.h"

namespace {

std::string SelectionText(HWND dialog) {
  return ControlText(dialog, IDE_SELECTION, controldata::kSelectionMax);
}

}  // namespace

WORD AddToSelection(HWND dialog, const char* name) {
  std::string member;
  if (name != nullptr) {
    member = name;
  } else {
    const int row = ListCurrentRow(dialog, IDL_ARCHIVE_LIST);
    if (row == LB_ERR) return 0;
    member = ListRowText(dialog, IDL_ARCHIVE_LIST, row);
  }
  const auto result = controldata::AppendName(SelectionText(dialog), member);
  switch (result.outcome) {
    case controldata::AppendOutcome::kAlreadySelected: MessageBeep(0); return 0;
    case controldata::AppendOutcome::kTooLong: ShowMessage(dialog, IDS_SELECTION_FULL); return 1;
    case controldata::AppendOutcome::kAppended:
      SetDlgItemTextA(dialog, IDE_SELECTION, result.text.c_str());
      return 0;
  }
  return 0;
}

void RemoveFromSelection(HWND dialog) {
  const int row = ListCurrentRow(dialog, IDL_SELECTED_LIST);
  if (row == LB_ERR) return;
  const std::string name = ListRowText(dialog, IDL_SELECTED_LIST, row);
  const std::string text = controldata::RemoveNameTokens(name, SelectionText(dialog));
  SetDlgItemTextA(dialog, IDE_SELECTION, text.c_str());
}

void SelectAllMembers(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDL_ARCHIVE_LIST);
  const int rows = ListBox_GetCount(list);
  for (int row = 0; row < rows; ++row) {
    ListBox_SetCurSel(list, row);
    if (AddToSelection(dialog) != 0) break;
  }
}

void ClearSelection(HWND dialog) { SetDlgItemTextA(dialog, IDE_SELECTION, ""); }
