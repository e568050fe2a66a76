#include "dialog/dialog_record.h"

EditRecord* DialogRecord(HWND dialog) {
  return reinterpret_cast<EditRecord*>(GetWindowLongPtrA(dialog, DWLP_USER));
}
