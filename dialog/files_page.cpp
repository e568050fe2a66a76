#include "dialog/files_page.h"

#include <windowsx.h>

#include <string>

#include "archive/archive_reader.h"
#include "archive/file_kind.h"
#include "controldata/text_areas.h"
#include "dialog/chosen_baggage.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_record.h"
#include "dialog/selection_commands.h"
#include "resources/resource_ids.h"

namespace {

// The walk's context carries the list's window handle; Win32 handles are
// 32-bit values, so the whole handle fits.
std::uint32_t ListContext(HWND list) {
  return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(list));
}

HWND ListOfContext(std::uint32_t context) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(context));
}

std::uint16_t ListArchiveEntry(const std::uint8_t*, std::uint32_t, std::uint32_t, const char* name,
                               std::uint32_t context) {
  ListBox_AddString(ListOfContext(context), name);
  return 0;
}

std::uint16_t ListSelectedEntry(const std::uint8_t*, std::uint32_t, std::uint32_t,
                                const char* name, std::uint32_t context) {
  HWND list = ListOfContext(context);
  EditRecord* record = DialogRecord(GetParent(list));
  ListBox_AddString(list, name);
  ++record->selectedCount;
  if (archive::FileKind(name) == 0) record->unknownKindSeen = 1;
  return 0;
}

// A row added to a list on the screen redraws it at once, some 2 ms a row
// under Wine: a refill of 2,000 rows took 4.5 s. The list is drawn once, when
// all its rows are in.
class ListRefill {
 public:
  explicit ListRefill(HWND list) : list_(list) {
    SetWindowRedraw(list_, FALSE);
    ListBox_ResetContent(list_);
  }
  ~ListRefill() {
    SetWindowRedraw(list_, TRUE);
    InvalidateRect(list_, nullptr, TRUE);
  }
  ListRefill(const ListRefill&) = delete;
  ListRefill& operator=(const ListRefill&) = delete;

 private:
  HWND list_;
};

void AfterSelectionChange(HWND dialog) {
  FillSelectedList(dialog);
  // The grey marking of list 1007 follows the selection; its rows stay.
  InvalidateRect(GetDlgItem(dialog, IDL_ARCHIVE_LIST), nullptr, FALSE);
}

}  // namespace

void FillArchiveList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDL_ARCHIVE_LIST);
  {
    ListRefill refill(list);
    char path[kHostPathSize];
    if (GetSelectedBaggagePath(dialog, path))
      archive::EnumArchive(path, nullptr, ListArchiveEntry, ListContext(list));
  }
  UpdateArchiveButtons(dialog);
  EnableControl(dialog, IDB_SELECT_ALL, ListBox_GetCount(list) > 0);
}

void FillSelectedList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDL_SELECTED_LIST);
  const std::string selection = ControlText(dialog, IDE_SELECTION, controldata::kSelectionMax);
  EditRecord* record = DialogRecord(dialog);
  {
    ListRefill refill(list);
    char path[kHostPathSize];
    if (GetSelectedBaggagePath(dialog, path)) {
      record->unknownKindSeen = 0;
      record->selectedCount = 0;
      archive::EnumArchive(path, selection.c_str(), ListSelectedEntry, ListContext(list));
    }
  }
  UpdateSelectedButtons(dialog);
  EnableControl(dialog, IDB_CLEAR_SELECTION, record->selectedCount > 0);
}

void RefillFileLists(HWND dialog) {
  FillArchiveList(dialog);
  FillSelectedList(dialog);
}

void UpdateArchiveButtons(HWND dialog) {
  const bool current = ListCurrentRow(dialog, IDL_ARCHIVE_LIST) != LB_ERR;
  EnableControl(dialog, IDB_SELECT, current);
  EnableControl(dialog, IDB_REMOVE_FROM_ARCHIVE, current);
}

void UpdateSelectedButtons(HWND dialog) {
  const bool current = ListCurrentRow(dialog, IDL_SELECTED_LIST) != LB_ERR;
  EnableControl(dialog, IDB_EDIT_VIEW, current);
  EnableControl(dialog, IDB_UNSELECT_FILE, current);
  EnableControl(dialog, IDB_UNSELECT, current);
}

bool OnFilesCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDL_ARCHIVE_LIST:
      if (code == LBN_SELCHANGE) UpdateArchiveButtons(dialog);
      if (code == LBN_DBLCLK) AddToSelection(dialog);
      return true;
    case IDL_SELECTED_LIST:
      if (code == LBN_SELCHANGE) UpdateSelectedButtons(dialog);
      // A double click opens the member: the archive maintenance's.
      return code != LBN_DBLCLK;
    case IDE_SELECTION:
      if (code == EN_CHANGE) AfterSelectionChange(dialog);
      return true;
    case IDB_SELECT: AddToSelection(dialog); return true;
    case IDB_UNSELECT_FILE:
    case IDB_UNSELECT: RemoveFromSelection(dialog); return true;
    case IDB_CLEAR_SELECTION: ClearSelection(dialog); return true;
    case IDB_SELECT_ALL: SelectAllMembers(dialog); return true;
  }
  return false;
}
