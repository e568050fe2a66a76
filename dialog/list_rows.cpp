#include "dialog/list_rows.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>

namespace {

// A row added to a list on the screen redraws it at once, some 2 ms a row
// under Wine: a refill of 2,000 rows took 4.5 s.
class RedrawOnceAfter {
 public:
  explicit RedrawOnceAfter(HWND list) : list_(list) { SetWindowRedraw(list_, FALSE); }
  ~RedrawOnceAfter() {
    SetWindowRedraw(list_, TRUE);
    InvalidateRect(list_, nullptr, TRUE);
  }
  RedrawOnceAfter(const RedrawOnceAfter&) = delete;
  RedrawOnceAfter& operator=(const RedrawOnceAfter&) = delete;

 private:
  HWND list_;
};

// Rows go in at a place of their own: a sorted list searches for the place of
// every row it adds itself, 15 µs a row at 30,000.
void InsertRow(HWND list, int at, const char* text) {
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
}

void Append(HWND list, const std::vector<std::uint32_t>& keys, const RowText& text) {
  ListBox_ResetContent(list);
  // Room for every row at once instead of growing as they come.
  SendMessageA(list, LB_INITSTORAGE, keys.size(), keys.size() * 16);
  for (const std::uint32_t key : keys) InsertRow(list, -1, text(key));
}

std::size_t KeptRows(const std::vector<std::uint32_t>& shown,
                     const std::vector<std::uint32_t>& wanted) {
  std::vector<std::uint32_t> kept;
  std::set_intersection(shown.begin(), shown.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(kept));
  return kept.size();
}

}  // namespace

void RefillRows(HWND list, const std::vector<std::uint32_t>& keys, const RowText& text) {
  RedrawOnceAfter redraw(list);
  Append(list, keys, text);
}

void ChangeRows(HWND list, const std::vector<std::uint32_t>& shown,
                const std::vector<std::uint32_t>& wanted, const RowText& text) {
  RedrawOnceAfter redraw(list);
  const std::size_t kept = KeptRows(shown, wanted);
  // A row changed costs about what a row appended does.
  if (shown.size() + wanted.size() - 2 * kept >= wanted.size()) {
    Append(list, wanted, text);
    return;
  }
  int row = 0;
  auto old = shown.begin();
  auto next = wanted.begin();
  while (old != shown.end() || next != wanted.end()) {
    if (next == wanted.end() || (old != shown.end() && *old < *next)) {
      ListBox_DeleteString(list, row);
      ++old;
    } else if (old == shown.end() || *next < *old) {
      InsertRow(list, row++, text(*next++));
    } else {
      ++row, ++old, ++next;
    }
  }
  ListBox_SetCurSel(list, -1);
  ListBox_SetTopIndex(list, 0);
}
