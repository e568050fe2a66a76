// The rows of the dialog's lists as a person sees them, and a row chosen as a
// person's click chooses it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/control_fields.h"

inline std::vector<std::string> Rows(HWND dialog, int id) {
  std::vector<std::string> rows;
  for (int row = 0; row < ListRowCount(dialog, id); ++row)
    rows.push_back(ListRowText(dialog, id, row));
  return rows;
}

// Makes the row of `text` current in list `id` and tells the dialog so.
inline void ChooseRow(HWND dialog, int id, const char* text) {
  HWND list = GetDlgItem(dialog, id);
  const LRESULT row = SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text));
  ASSERT_NE(row, LB_ERR) << text;
  SendMessageA(list, LB_SETCURSEL, row, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
