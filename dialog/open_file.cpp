#include "dialog/open_file.h"

#include "dialog/ui_seam.h"
#include "entry/host_callback.h"

bool AskOpenFile(HWND owner, const OpenFileQuestion& question, char* area) {
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = question.filter;
  request.lpstrFile = area;
  request.nMaxFile = kHostPathSize;
  request.lpstrTitle = question.title;
  request.Flags = question.flags;
  request.lpstrDefExt = question.defaultExtension;
  return g_ui.getOpenFileName(&request) != FALSE;
}
