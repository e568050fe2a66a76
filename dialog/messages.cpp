#include "dialog/messages.h"

#include <cstring>

#include "dialog/module_instance.h"
#include "dialog/ui_seam.h"

const char* LoadText(WORD id) {
  static char buffers[2][256];
  static int turn = 0;
  turn ^= 1;
  char* text = buffers[turn];
  if (LoadStringA(g_moduleInstance, id, text, sizeof buffers[turn]) == 0)
    std::strcpy(text, "String Id not found");
  return text;
}

void ShowMessage(HWND owner, WORD id) {
  g_ui.messageBox(owner, LoadText(id), "Pibrel", MB_OK);
}
