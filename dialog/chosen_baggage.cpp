#include "dialog/chosen_baggage.h"

#include <cstring>
#include <string>

#include "archive/file_kind.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_pages.h"
#include "dialog/host_link.h"
#include "resources/resource_ids.h"

bool IsArchiveName(const char* name) { return archive::HasExtension(name, ".LZH"); }

namespace {

// A name the baggage could hold, asked for only to learn the baggage's folder.
constexpr char kNewArchiveName[] = "NEW.LZH";

// The full path of baggage entry `entry` of list 1002, as the host gives it.
std::string BaggageEntryPath(HWND dialog, int entry) {
  const std::string name = ComboEntryText(dialog, IDC_BAGGAGE_LIST, entry);
  return HostBaggagePath(dialog, name.c_str());
}

}  // namespace

WORD GetSelectedBaggagePath(HWND dialog, char* path) {
  const int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  if (entry == CB_ERR) return 0;
  const std::string full = BaggageEntryPath(dialog, entry);
  std::memcpy(path, full.c_str(), full.size() + 1);
  return 1;
}

std::string BaggageFolder(HWND dialog) {
  int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  if (entry == CB_ERR) entry = 0;
  // A new project has no baggage yet, but the host still tells where a file
  // of it would lie; without that the dialogs would start in the host's
  // current folder, and a new archive made there would stay behind as a
  // stray copy of the one the host copies into the project.
  const bool none =
      entry >= static_cast<int>(SendDlgItemMessageA(dialog, IDC_BAGGAGE_LIST, CB_GETCOUNT, 0, 0));
  const std::string path =
      none ? HostBaggagePath(dialog, kNewArchiveName) : BaggageEntryPath(dialog, entry);
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return {};
  // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
  return path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);
}

void UpdateFilesPageAvailability(HWND dialog) {
  char path[kHostPathSize];
  const bool available = GetSelectedBaggagePath(dialog, path) && IsArchiveName(path);
  SendDlgItemMessageA(dialog, IDC_PAGES, PGM_ENABLEPAGE, available ? 1 : 0, PAGE_FILES);
}
