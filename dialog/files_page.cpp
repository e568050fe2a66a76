#include "dialog/files_page.h"

#include <windowsx.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "archive/entry_filter.h"
#include "controldata/text_areas.h"
#include "dialog/chosen_baggage.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_record.h"
#include "dialog/file_list_state.h"
#include "dialog/list_order.h"
#include "dialog/list_rows.h"
#include "dialog/selection_commands.h"
#include "resources/resource_ids.h"

namespace {

const std::vector<std::uint32_t>& SelectedListOrder(FileListState& state, HWND list) {
  if (state.orderGeneration != state.directory.generation) {
    std::vector<const char*> names;
    names.reserve(state.directory.entries.size());
    for (const DirectoryEntry& entry : state.directory.entries) names.push_back(entry.name.c_str());
    state.order = SortedListOrder(list, names);
    state.orderGeneration = state.directory.generation;
  }
  return state.order;
}

// The rows of list 1008 go in as places in its order, so that a refill that
// keeps most of them changes only the others.
void ShowSelectedRows(HWND list, FileListState& state, const std::vector<std::uint32_t>& rows) {
  const RowText text = [&state](std::uint32_t place) {
    return state.directory.entries[state.order[place]].name.c_str();
  };
  const bool shownKnown = state.rowsGeneration == state.directory.generation &&
                          static_cast<std::size_t>(ListBox_GetCount(list)) == state.selectedRows.size();
  if (shownKnown)
    ChangeRows(list, state.selectedRows, rows, text);
  else
    RefillRows(list, rows, text);
  state.selectedRows = rows;
  state.rowsGeneration = state.directory.generation;
}

void AfterSelectionChange(HWND dialog) {
  FillSelectedList(dialog);
  // The grey marking of list 1007 follows the selection; its rows stay.
  InvalidateRect(GetDlgItem(dialog, IDL_ARCHIVE_LIST), nullptr, FALSE);
}

// The rows of list 1007: every entry of the directory, or none without a
// chosen baggage file.
void ShowArchiveList(HWND dialog, FileListState& state, bool chosen) {
  HWND list = GetDlgItem(dialog, IDL_ARCHIVE_LIST);
  std::vector<std::uint32_t> rows;
  if (chosen) {
    rows.resize(state.directory.entries.size());
    std::iota(rows.begin(), rows.end(), 0u);
  }
  RefillRows(list, rows, [&state](std::uint32_t entry) {
    return state.directory.entries[entry].name.c_str();
  });
  UpdateArchiveButtons(dialog);
  EnableControl(dialog, IDB_SELECT_ALL, ListBox_GetCount(list) > 0);
}

// The rows of list 1008: the entries the selection text takes.
void ShowSelectedList(HWND dialog, FileListState& state, bool chosen) {
  HWND list = GetDlgItem(dialog, IDL_SELECTED_LIST);
  const std::string selection = ControlText(dialog, IDE_SELECTION, controldata::kSelectionMax);
  EditRecord* record = DialogRecord(dialog);
  std::vector<std::uint32_t> rows;
  if (chosen) {
    const std::vector<std::uint32_t>& order = SelectedListOrder(state, list);
    std::uint16_t unknownKindSeen = 0;
    for (std::uint32_t place = 0; place < order.size(); ++place) {
      const DirectoryEntry& entry = state.directory.entries[order[place]];
      if (!archive::EntryIsReported(entry.member, selection.c_str(), entry.name.c_str())) continue;
      rows.push_back(place);
      if (entry.kind == 0) unknownKindSeen = 1;
    }
    // The count is 16 bits wide and wraps, as the editor's always did.
    record->selectedCount = static_cast<SHORT>(static_cast<std::uint16_t>(rows.size()));
    record->unknownKindSeen = unknownKindSeen;
  }
  ShowSelectedRows(list, state, rows);
  UpdateSelectedButtons(dialog);
  EnableControl(dialog, IDB_CLEAR_SELECTION, record->selectedCount > 0);
}

// The directory of the chosen baggage file as it is now; false without one.
// It is walked again unless the file is proven unchanged since the last
// walk: another program may have changed the archive.
bool RefreshChosenDirectory(HWND dialog, FileListState& state) {
  char path[kHostPathSize];
  if (!GetSelectedBaggagePath(dialog, path)) return false;
  RefreshDirectory(state.directory, path);
  return true;
}

}  // namespace

void FillArchiveList(HWND dialog) {
  FileListState& state = FileLists(dialog);
  ShowArchiveList(dialog, state, RefreshChosenDirectory(dialog, state));
}

void FillSelectedList(HWND dialog) {
  FileListState& state = FileLists(dialog);
  ShowSelectedList(dialog, state, RefreshChosenDirectory(dialog, state));
}

// Right after a change the file's stamp proves nothing yet: one walk serves
// both lists.
void RefillFileLists(HWND dialog) {
  FileListState& state = FileLists(dialog);
  const bool chosen = RefreshChosenDirectory(dialog, state);
  ShowArchiveList(dialog, state, chosen);
  ShowSelectedList(dialog, state, chosen);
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
