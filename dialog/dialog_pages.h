// The edit dialog's pages, in the order of the page control's text
// "PG_BAGGAGE+PG_FILES+PG_OPTIONS": the index that PGM_GETPAGE answers and
// PGM_ENABLEPAGE takes, and the order of the help contexts.
#pragma once

#include <windows.h>

#include "resources/resource_ids.h"

enum DialogPage : int { PAGE_BAGGAGE = 0, PAGE_FILES = 1, PAGE_OPTIONS = 2 };

inline DialogPage ShownPage(HWND dialog) {
  return static_cast<DialogPage>(SendDlgItemMessageA(dialog, IDC_PAGES, PGM_GETPAGE, 0, 0));
}
