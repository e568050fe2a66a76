#include "dialog/control_fields.h"

#include <windowsx.h>

#include "controldata/text_areas.h"
#include "controldata/unsigned_number.h"

namespace {

std::string Bounded(std::string text) {
  if (text.size() > controldata::kNameMax) text.resize(controldata::kNameMax);
  return text;
}

}  // namespace

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  std::string text(GetWindowTextLengthA(control) + 1, '\0');
  text.resize(GetWindowTextA(control, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ControlText(HWND dialog, int id, std::size_t limit) {
  std::string text = ControlText(dialog, id);
  if (text.size() > limit) text.resize(limit);
  return text;
}

uint16_t NumberField(HWND dialog, int id) {
  return controldata::NumberFieldValue(ControlText(dialog, id));
}

bool IsChecked(HWND dialog, int id) {
  return Button_GetCheck(GetDlgItem(dialog, id)) == BST_CHECKED;
}

void EnableControl(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable); }

int ListCurrentRow(HWND dialog, int id) { return ListBox_GetCurSel(GetDlgItem(dialog, id)); }

int ListRowCount(HWND dialog, int id) { return ListBox_GetCount(GetDlgItem(dialog, id)); }

std::string ListRowText(HWND dialog, int id, int row) {
  HWND list = GetDlgItem(dialog, id);
  const int length = ListBox_GetTextLen(list, row);
  if (length == LB_ERR) return {};
  std::string text(length + 1, '\0');
  const int copied = ListBox_GetText(list, row, text.data());
  text.resize(copied == LB_ERR ? 0 : copied);
  return Bounded(std::move(text));
}

int ComboCurrentEntry(HWND dialog, int id) { return ComboBox_GetCurSel(GetDlgItem(dialog, id)); }

std::string ComboEntryText(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  const int length = ComboBox_GetLBTextLen(combo, index);
  if (length == CB_ERR) return {};
  std::string text(length + 1, '\0');
  const int copied = ComboBox_GetLBText(combo, index, text.data());
  text.resize(copied == CB_ERR ? 0 : copied);
  return Bounded(std::move(text));
}
