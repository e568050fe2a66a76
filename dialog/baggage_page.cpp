#include "dialog/baggage_page.h"

#include <windowsx.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/file_kind.h"
#include "dialog/chosen_baggage.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_pages.h"
#include "dialog/dialog_record.h"
#include "dialog/files_page.h"
#include "dialog/host_link.h"
#include "dialog/messages.h"
#include "dialog/open_file.h"
#include "resources/resource_ids.h"

namespace {

// The macro editor's maximum leaves room for the rest of the control string.
constexpr WORD kMacroReserve = 70;

HWND BaggageList(HWND dialog) { return GetDlgItem(dialog, IDC_BAGGAGE_LIST); }

bool CanOpenForReading(const char* path) {
  // Sharing only reading denies others writing while the file is open.
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// An archive that holds nothing but its end mark: one 0 byte. Never
// replaces a file that appeared meanwhile.
void CreateEmptyArchive(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const char endMark = 0;
  DWORD written = 0;
  WriteFile(file, &endMark, 1, &written, nullptr);
  CloseHandle(file);
}

void GuardPageChange(HWND dialog) {
  char path[kHostPathSize];
  if (GetSelectedBaggagePath(dialog, path) && CanOpenForReading(path)) return;
  if (ShownPage(dialog) == PAGE_BAGGAGE) return;
  SendDlgItemMessageA(dialog, IDC_PAGES, PGM_SETPAGE, 0, 0);
  ShowMessage(dialog, IDS_NO_BAGGAGE_FILE);
}

void PickMacro(HWND dialog) {
  const WORD bufferSize = DialogRecord(dialog)->bufferSize;
  std::vector<char> area(bufferSize + 1u, '\0');
  // A buffer below the reserve leaves no room for a macro at all.
  MacroEditorBlock block{sizeof(MacroEditorBlock),
                         static_cast<WORD>(bufferSize > kMacroReserve ? bufferSize - kMacroReserve : 0),
                         area.data()};
  if (bufferSize > 0) GetDlgItemTextA(dialog, IDE_MACRO, area.data(), bufferSize - 1);
  if (HostMacroEditor(dialog, block) != 1) return;
  area.back() = '\0';
  SetDlgItemTextA(dialog, IDE_MACRO, area.data());
}

void AddNewArchive(HWND dialog) {
  char path[kHostPathSize] = "*.LZH;*.JPG";
  // Neither OFN_FILEMUSTEXIST nor OFN_PATHMUSTEXIST: a new archive may be named.
  const OpenFileQuestion question = {
      "Archives (*.LZH)\0*.LZH\0JPEG Images (*.JPG)\0*.JPG\0All Files (*.*)\0*.*\0",
      "Add Archiv-File to Baggage", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, "LZH"};
  if (!AskOpenFile(dialog, question, path)) return;

  const bool isArchive = IsArchiveName(path);
  if (!isArchive && !archive::HasExtension(path, ".JPG") &&
      !AskQuestion(dialog, IDS_NOT_ARCHIVE_OR_JPEG, MB_ICONHAND))
    return;
  // Only an archive can be made empty: one 0 byte under another name would be
  // a file of that kind that is none.
  if (isArchive && GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES &&
      AskQuestion(dialog, IDS_CREATE_ARCHIVE, MB_ICONQUESTION, path))
    CreateEmptyArchive(path);
  HostAddBaggage(dialog, path);
  FillBaggageList(dialog);
  SelectBaggageEntry(dialog, path);
  RefreshForBaggageChoice(dialog);
}

void RemoveSelectedArchive(HWND dialog) {
  const int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  if (entry == CB_ERR) {
    ShowMessage(dialog, IDS_NO_BAGGAGE_FILE);
    return;
  }
  const std::string name = ComboEntryText(dialog, IDC_BAGGAGE_LIST, entry);
  if (!AskQuestion(dialog, IDS_REMOVE_ARCHIVE, MB_ICONQUESTION, name.c_str())) return;
  HostRemoveBaggage(dialog, name.c_str());
  FillBaggageList(dialog);
  // Nothing is chosen now: the Files page must not go on showing the members.
  RefreshForBaggageChoice(dialog);
}

}  // namespace

void FillBaggageList(HWND dialog) {
  HWND list = BaggageList(dialog);
  ComboBox_ResetContent(list);
  for (const std::string& name : ListHostBaggage(dialog)) ComboBox_AddString(list, name.c_str());
}

WORD SelectBaggageEntry(HWND dialog, const char* path) {
  const char* slash = std::strrchr(path, '\\');
  const char* name = slash ? slash + 1 : path;
  HWND list = BaggageList(dialog);
  // The entry of that very name first: the search by beginning starts after
  // entry 0, so a stored PICS.LZH would reopen on PICS.LZH.BAK.
  int found = ComboBox_FindStringExact(list, -1, name);
  if (found == CB_ERR) found = ComboBox_FindString(list, 0, name);
  if (found == CB_ERR) return 0;
  ComboBox_SetCurSel(list, found);
  return 1;
}

void RefreshForBaggageChoice(HWND dialog) {
  RefillFileLists(dialog);
  UpdateFilesPageAvailability(dialog);
}

bool OnBaggageCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDC_BAGGAGE_LIST:
      if (code == CBN_SELCHANGE) RefreshForBaggageChoice(dialog);
      return true;
    case IDB_PICK_MACRO: PickMacro(dialog); return true;
    case IDB_ADD_ARCHIVE: AddNewArchive(dialog); return true;
    case IDB_REMOVE_ARCHIVE: RemoveSelectedArchive(dialog); return true;
    case IDC_PAGES:
      if (code == PGN_PAGECHANGED) GuardPageChange(dialog);
      return true;
  }
  return false;
}
