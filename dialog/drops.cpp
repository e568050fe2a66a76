#include "dialog/drops.h"

#include <string>

#include "archive/file_kind.h"
#include "controldata/text_areas.h"
#include "dialog/archive_maintenance.h"
#include "dialog/baggage_page.h"
#include "dialog/chosen_baggage.h"
#include "dialog/dialog_pages.h"
#include "dialog/files_page.h"
#include "dialog/host_link.h"
#include "dialog/messages.h"
#include "entry/host_callback.h"
#include "resources/resource_ids.h"

namespace {

// The whole path, however long: a path cut to an area's size could name
// another file.
std::string DroppedPath(HDROP drop, UINT index) {
  std::string path(DragQueryFileA(drop, index, nullptr, 0) + 1, '\0');
  path.resize(DragQueryFileA(drop, index, path.data(), static_cast<UINT>(path.size())));
  return path;
}

bool GoesIntoBaggage(UINT count, const std::string& first, DialogPage page) {
  if (count != 1) return false;
  return IsArchiveName(first.c_str()) ||
         (page == PAGE_BAGGAGE && archive::HasExtension(first.c_str(), ".JPG"));
}

void AddToChosenArchive(HWND dialog, HDROP drop, UINT count, DialogPage page) {
  char archive[kHostPathSize];
  if (!GetSelectedBaggagePath(dialog, archive)) {
    ShowMessage(dialog, IDS_NO_BAGGAGE_FILE);
    return;
  }
  if (!IsArchiveName(archive)) return;
  if (page != PAGE_FILES && !AskQuestion(dialog, IDS_NOT_FOR_BAGGAGE, MB_ICONHAND)) return;
  // Each file in its own update: a failure is reported and the next still goes
  // in. A No to rewriting another packer's archive holds for all of them.
  for (UINT index = 0; index < count; ++index) {
    if (StoreInArchive(dialog, archive, DroppedPath(drop, index).c_str()) ==
        ArchiveChanged::declined)
      break;
  }
}

// The host's area holds 143 characters. A longer path is not cut short, since
// the cut one could name another file: nothing changes, and the author is
// told why.
void AddToBaggage(HWND dialog, const std::string& path) {
  if (path.size() > controldata::kNameMax) {
    ShowMessage(dialog, IDS_PATH_TOO_LONG);
    return;
  }
  HostAddBaggage(dialog, path.c_str());
  FillBaggageList(dialog);
  // The refill leaves nothing chosen: the Files page follows.
  RefreshForBaggageChoice(dialog);
}

}  // namespace

void HandleDroppedFiles(HWND dialog, HDROP drop) {
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  const DialogPage page = ShownPage(dialog);
  const std::string first = count > 0 ? DroppedPath(drop, 0) : std::string();
  if (GoesIntoBaggage(count, first, page)) {
    AddToBaggage(dialog, first);
  } else if (count > 0) {
    AddToChosenArchive(dialog, drop, count, page);
    RefillFileLists(dialog);
  }
  DragFinish(drop);
}
