#include "tests/support/waits.h"

#include <gtest/gtest.h>

namespace testsupport {

bool PumpUntil(const std::function<bool()>& done, const std::string& what, HWND dialog,
               int seconds) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(seconds) * 1000u) {
      ADD_FAILURE() << "waited " << seconds << " s for " << what;
      return false;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog == nullptr || !IsDialogMessageA(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

}  // namespace testsupport
