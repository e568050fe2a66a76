#include "dialog/chosen_baggage.h"

#include <cstring>
#include <string>

#include "archive/file_kind.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_pages.h"
#include "dialog/host_link.h"
#include "resources/resource_ids.h"

bool IsArchiveName(const char* name) { return archive::HasExtension(name, ".LZH"); }

WORD GetSelectedBaggagePath(HWND dialog, char* path) {
  const int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  if (entry == CB_ERR) return 0;
  const std::string name = ComboEntryText(dialog, IDC_BAGGAGE_LIST, entry);
  const std::string full = HostBaggagePath(dialog, name.c_str());
  std::memcpy(path, full.c_str(), full.size() + 1);
  return 1;
}

void UpdateFilesPageAvailability(HWND dialog) {
  char path[kHostPathSize];
  const bool available = GetSelectedBaggagePath(dialog, path) && IsArchiveName(path);
  SendDlgItemMessageA(dialog, IDC_PAGES, PGM_ENABLEPAGE, available ? 1 : 0, PAGE_FILES);
}
