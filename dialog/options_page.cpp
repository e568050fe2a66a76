#include "dialog/options_page.h"

#include <windowsx.h>

#include <array>
#include <string>

#include "controldata/graphic_options.h"
#include "dialog/control_fields.h"
#include "resources/resource_ids.h"

namespace {

struct FlagBox {
  int id;
  uint16_t flag;
};

constexpr std::array<FlagBox, 6> kFlagBoxes = {{
    {IDX_PLAY_ONCE, controldata::FLAG_PLAY_ONCE},
    {IDX_BUTTON_BORDER, controldata::FLAG_BUTTON_BORDER},
    {IDX_METAFILE_LAST_FRAME, controldata::FLAG_METAFILE_LAST_FRAME},
    {IDX_SCROLL_BAR, controldata::FLAG_SCROLL_BAR},
    {IDX_START_ON_CLICK, controldata::FLAG_START_ON_CLICK},
    {IDX_NON_PRINTABLE, controldata::FLAG_NON_PRINTABLE},
}};

constexpr int kPlacementButtons[] = {IDR_CHARACTER, IDR_LEFT, IDR_RIGHT};

void DrawNoColour(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  HFONT font = GetWindowFont(item.hwndItem);
  HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  ExtTextOutA(dc, item.rcItem.left + 1, item.rcItem.top + 1, ETO_OPAQUE, &item.rcItem, "[None]",
              6, nullptr);
  if (previousFont) SelectObject(dc, previousFont);
}

void DrawSwatch(const DRAWITEMSTRUCT& item, COLORREF colour) {
  HDC dc = item.hDC;
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen((item.itemState & ODS_FOCUS) ? PS_DASH : PS_SOLID,
                       (item.itemState & ODS_SELECTED) ? 3 : 1, RGB(0, 0, 0));
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  Rectangle(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

void FillOptionLists(HWND dialog) {
  HWND palette = GetDlgItem(dialog, IDC_PALETTE);
  ComboBox_ResetContent(palette);
  for (const auto& choice : controldata::kPaletteChoices)
    ComboBox_AddString(palette, std::string(choice.text).c_str());
  HWND colours = GetDlgItem(dialog, IDC_TRANSPARENT_COLOUR);
  ComboBox_ResetContent(colours);
  // A list without strings keeps each item's value as its data.
  for (LPARAM value = 0; value < static_cast<LPARAM>(controldata::TransparentColors.size()); ++value)
    ComboBox_AddItemData(colours, value);
}

void ShowOptions(HWND dialog, const controldata::GraphicOptions& options) {
  SetDlgItemInt(dialog, IDE_ADVANCE_RATE, options.advanceRate, FALSE);
  SetDlgItemInt(dialog, IDE_EXTRA_COLOURS, options.extraColours, FALSE);
  for (const FlagBox& box : kFlagBoxes)
    CheckDlgButton(dialog, box.id, (options.flags & box.flag) ? BST_CHECKED : BST_UNCHECKED);
  ComboBox_SetCurSel(GetDlgItem(dialog, IDC_PALETTE),
                     controldata::PaletteIndexOfLevels(options.paletteLevels));
  ComboBox_SetCurSel(GetDlgItem(dialog, IDC_TRANSPARENT_COLOUR),
                     controldata::TransparentIndex(options));
}

// A placement with no button of its own leaves all three clear.
void ShowPlacement(HWND dialog, WORD placement) {
  if (placement < std::size(kPlacementButtons))
    CheckDlgButton(dialog, kPlacementButtons[placement], BST_CHECKED);
}

WORD ChosenPlacement(HWND dialog) {
  if (IsChecked(dialog, IDR_CHARACTER)) return 0;
  if (IsChecked(dialog, IDR_LEFT)) return 1;
  return 2;
}

uint16_t CheckedFlags(HWND dialog) {
  uint16_t flags = 0;
  for (const FlagBox& box : kFlagBoxes)
    if (IsChecked(dialog, box.id)) flags |= box.flag;
  return flags;
}

int ChosenColourIndex(HWND dialog) {
  HWND colours = GetDlgItem(dialog, IDC_TRANSPARENT_COLOUR);
  const int item = ComboBox_GetCurSel(colours);
  if (item == CB_ERR) return 0;
  return static_cast<int>(ComboBox_GetItemData(colours, item));
}

void EnableBorderByColour(HWND dialog) {
  EnableControl(dialog, IDX_BUTTON_BORDER, ComboCurrentEntry(dialog, IDC_TRANSPARENT_COLOUR) <= 0);
}

void EnableColourByBorder(HWND dialog) {
  EnableControl(dialog, IDC_TRANSPARENT_COLOUR, !IsChecked(dialog, IDX_BUTTON_BORDER));
}

void DrawColourItem(const DRAWITEMSTRUCT& item) {
  // A closed list with nothing chosen asks for no item.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const auto value = static_cast<std::size_t>(item.itemData);
  if (value == 0 || value >= controldata::TransparentColors.size()) {
    DrawNoColour(item);
    return;
  }
  DrawSwatch(item, controldata::TransparentColors[value]);
}

bool OnOptionsCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDC_TRANSPARENT_COLOUR:
      if (code == CBN_SELCHANGE) EnableBorderByColour(dialog);
      return true;
    case IDX_BUTTON_BORDER: EnableColourByBorder(dialog); return true;
  }
  return false;
}
