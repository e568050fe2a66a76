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

bool AskQuestion(HWND owner, WORD id, UINT icon, const char* first, const char* second) {
  // wsprintf writes at most 1024 bytes: a text of 255 and two names of 143 fit.
  char text[1024];
  wsprintfA(text, LoadText(id), first, second);
  return g_ui.messageBox(owner, text, "Pibrel Warning", MB_YESNO | icon) == IDYES;
}
