#include "dialog/file_rows.h"

#include <windowsx.h>

#include <string>

#include "archive/file_kind.h"
#include "controldata/selection_string.h"
#include "controldata/text_areas.h"
#include "dialog/control_fields.h"
#include "dialog/module_instance.h"
#include "resources/resource_ids.h"

namespace {

// The strip holds one 70 x 11 label per kind, one below the other.
constexpr int kLabelWidth = 70;
constexpr int kLabelHeight = 11;
constexpr COLORREF kUnknownKindColour = RGB(192, 0, 0);

bool SelectionTakes(HWND dialog, const std::string& name) {
  const std::string selection = ControlText(dialog, IDE_SELECTION, controldata::kSelectionMax);
  return (!selection.empty() && selection[0] == '*') ||
         controldata::MatchSelection(name, selection) == 1;
}

COLORREF TextColour(HWND dialog, const DRAWITEMSTRUCT& item, const std::string& name) {
  if (item.CtlID == IDL_ARCHIVE_LIST && SelectionTakes(dialog, name))
    return GetSysColor(COLOR_GRAYTEXT);
  return GetSysColor((item.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

// The label's top: the row's middle less half a label, in the signed 16-bit
// arithmetic the row rectangle's values are taken in.
int LabelTop(const RECT& row) {
  const auto middle = static_cast<SHORT>((static_cast<SHORT>(row.top) + static_cast<SHORT>(row.bottom)) / 2);
  return static_cast<SHORT>(middle - 5);
}

void DrawLabel(HDC target, const RECT& row, uint16_t kind) {
  HDC strip = CreateCompatibleDC(target);
  HBITMAP labels = LoadBitmapA(g_moduleInstance, MAKEINTRESOURCEA(IDBM_KIND_LABELS));
  HGDIOBJ previous = SelectObject(strip, labels);
  // A monochrome source takes the target's text and background colours.
  BitBlt(target, row.right - kLabelWidth, LabelTop(row), kLabelWidth, kLabelHeight, strip, 0,
         kLabelHeight * kind, SRCCOPY);
  SelectObject(strip, previous);
  DeleteObject(labels);
  DeleteDC(strip);
}

}  // namespace

void DrawFileRow(HWND dialog, const DRAWITEMSTRUCT& item) {
  const RECT row = item.rcItem;
  // An empty list with the focus asks for a row that is not there.
  if (item.itemID == static_cast<UINT>(-1)) {
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &row);
    return;
  }
  const std::string name = ListRowText(dialog, static_cast<int>(item.CtlID), static_cast<int>(item.itemID));
  HDC dc = item.hDC;
  SetBkColor(dc, GetSysColor((item.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, TextColour(dialog, item, name));
  HFONT font = GetWindowFont(item.hwndItem);
  HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
  ExtTextOutA(dc, row.left + 1, row.top + 1, ETO_OPAQUE, &row, name.c_str(),
              static_cast<UINT>(name.size()), nullptr);
  const uint16_t kind = archive::FileKind(name.c_str());
  if (kind == 0) SetTextColor(dc, kUnknownKindColour);
  DrawLabel(dc, row, kind);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
  if (previousFont) SelectObject(dc, previousFont);
}
