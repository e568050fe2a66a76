#include "dialog/archive_maintenance.h"

#include <string>

#include "archive/file_kind.h"
#include "archive/path_component.h"
#include "dialog/archive_library.h"
#include "dialog/chosen_baggage.h"
#include "dialog/control_fields.h"
#include "dialog/files_page.h"
#include "dialog/member_edit.h"
#include "dialog/messages.h"
#include "dialog/open_file.h"
#include "dialog/outside_editor.h"
#include "dialog/selection_commands.h"
#include "entry/host_callback.h"
#include "resources/resource_ids.h"

using arvox::ArcError;
using arvox::ArcRequest;

namespace {

// Without a chosen baggage file there is no archive to change: message 2004,
// as for a drop, and nothing is asked or changed.
bool ChosenArchive(HWND dialog, char* path) {
  if (GetSelectedBaggagePath(dialog, path)) return true;
  ShowMessage(dialog, IDS_NO_BAGGAGE_FILE);
  return false;
}

void AddFileToArchive(HWND dialog) {
  char archive[kHostPathSize];
  if (!ChosenArchive(dialog, archive)) return;
  char file[kHostPathSize] = "*.BMP;*.JPG;*.SEG;*.PAL;*.SHG";
  const OpenFileQuestion question = {
      "Typical Pibrel (BMP;JPG;SEG;PAL)\0*.BMP;*.JPG;*.SEG;*.SEG;*.PAL\0All Files (*.*)\0*.*\0",
      "Add File to Archiv", OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, "BMP"};
  if (!AskOpenFile(dialog, question, file)) return;
  UpdateWindow(dialog);
  // A member of the file's name is replaced by the same update, whether list
  // 1007 shows it or not: nothing is deleted before the new member is in.
  if (StoreInArchive(dialog, archive, file) == ArchiveChanged::yes)
    AddToSelection(dialog, archive::LastPathComponent(file));
  RefillFileLists(dialog);
}

void RemoveFromArchive(HWND dialog) {
  char archive[kHostPathSize];
  if (!ChosenArchive(dialog, archive)) return;
  const int row = ListCurrentRow(dialog, IDL_ARCHIVE_LIST);
  if (row == LB_ERR) return;
  const std::string member = ListRowText(dialog, IDL_ARCHIVE_LIST, row);
  if (!AskQuestion(dialog, IDS_REMOVE_MEMBER, MB_ICONQUESTION, member.c_str(), archive)) return;
  const ArcRequest request = NewArcRequest(dialog, archive, member.c_str());
  // Another packer's level-0 archive lists its folder entries ("ART\"); the
  // rewriting in the editor's form leaves them all out, so such an entry
  // that is no longer there has been removed.
  const bool folderEntry = !member.empty() && (member.back() == '\\' || member.back() == '/');
  const auto remove = [&] {
    const ArcError error = ArchiveDelete(request);
    return folderEntry && error == ArcError::memberNotFound ? ArcError::none : error;
  };
  ChangeArchive(dialog, remove, request, false);
  RefillFileLists(dialog);
}

void EditOrView(HWND dialog) {
  char baggage[kHostPathSize];
  if (!GetSelectedBaggagePath(dialog, baggage)) return;
  const int row = ListCurrentRow(dialog, IDL_SELECTED_LIST);
  if (row == LB_ERR) return;
  // A baggage file that is no archive is opened where it lies.
  if (!IsArchiveName(baggage)) {
    RunEditorAndWait(dialog, baggage);
    return;
  }
  EditArchiveMember(dialog, baggage, ListRowText(dialog, IDL_SELECTED_LIST, row).c_str());
}

}  // namespace

ArchiveChanged ChangeArchive(HWND dialog, const std::function<ArcError()>& change,
                             const ArcRequest& request, bool hourglass) {
  HCURSOR kept = hourglass ? SetCursor(LoadCursorA(nullptr, IDC_WAIT)) : nullptr;
  ArcError error = change();
  if (hourglass) SetCursor(kept);
  // Error 5: another packer's archive, which the library changes only once
  // it is in the editor's form.
  if (error == ArcError::headerLevel && ArchiveCanConvert()) {
    if (!AskQuestion(dialog, IDS_CONVERT_ARCHIVE, MB_ICONQUESTION, request.archivePath))
      return ArchiveChanged::declined;
    char atFault[kHostPathSize] = "";
    kept = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    error = ArchiveConvert(request, atFault, sizeof atFault);
    if (error != ArcError::none) {
      SetCursor(kept);
      // The report names the member that stopped the rewriting, if one did.
      ArcRequest converting = NewArcRequest(dialog, request.archivePath, atFault);
      if (atFault[0] == '\0') converting.memberName = nullptr;
      ReportArchiveError(error, converting);
      return ArchiveChanged::failed;
    }
    error = change();
    SetCursor(kept);
  }
  if (error == ArcError::none) return ArchiveChanged::yes;
  ReportArchiveError(error, request);
  return ArchiveChanged::failed;
}

ArchiveChanged StoreInArchive(HWND dialog, const char* archivePath, const char* filePath) {
  const ArcRequest request = NewArcRequest(dialog, archivePath, filePath);
  return ChangeArchive(dialog, [&] { return ArchiveAdd(request); }, request, true);
}

bool OnArchiveCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDB_ADD_FILE: AddFileToArchive(dialog); return true;
    case IDB_REMOVE_FROM_ARCHIVE: RemoveFromArchive(dialog); return true;
    case IDB_EDIT_VIEW: EditOrView(dialog); return true;
    case IDL_SELECTED_LIST:
      if (code != LBN_DBLCLK) return false;
      EditOrView(dialog);
      return true;
  }
  return false;
}
