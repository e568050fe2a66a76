#include "dialog/preview.h"

#include <array>
#include <string>

#include "controldata/control_string.h"
#include "dialog/edit_dialog.h"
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

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  std::string text(GetWindowTextLengthA(control) + 1, '\0');
  text.resize(GetWindowTextA(control, text.data(), static_cast<int>(text.size())));
  return text;
}

// A field that holds anything but an unsigned number up to 65535 counts as 0.
uint16_t NumberField(HWND dialog, int id) {
  const std::string text = ControlText(dialog, id);
  if (text.empty() || text.size() > 5) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value > 0xFFFF ? 0 : static_cast<uint16_t>(value);
}

int ComboSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

std::string ComboText(HWND dialog, int id, int index) {
  const auto length = SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::string text(length + 1, '\0');
  const auto copied = SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, index,
                                          reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : copied);
  return text;
}

int ColourIndex(HWND dialog) {
  const int item = ComboSelection(dialog, IDC_TRANSPARENT_COLOUR);
  if (item == CB_ERR) return 0;
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_TRANSPARENT_COLOUR, CB_GETITEMDATA, item, 0));
}

}  // namespace

void RefreshPreview(HWND dialog) {
  const int archive = ComboSelection(dialog, IDC_BAGGAGE_LIST);
  const EditRecord* record = DialogRecord(dialog);
  if (archive == CB_ERR || record == nullptr) return;

  controldata::ControlSettings settings;
  settings.archive = ComboText(dialog, IDC_BAGGAGE_LIST, archive);
  settings.selection = ControlText(dialog, IDE_SELECTION);
  settings.paletteLevels = controldata::PaletteLevelsOfIndex(ComboSelection(dialog, IDC_PALETTE));
  settings.extraColours = NumberField(dialog, IDE_EXTRA_COLOURS);
  settings.advanceRate = NumberField(dialog, IDE_ADVANCE_RATE);
  settings.flags = 0;
  for (const FlagBox& box : kFlagBoxes)
    if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) settings.flags |= box.flag;
  settings.colourIndex = ColourIndex(dialog);
  settings.macro = ControlText(dialog, IDE_MACRO);

  const auto built = controldata::BuildControlString(settings, record->bufferSize, false);
  SetDlgItemTextA(dialog, IDT_PREVIEW, built.text.c_str());
}
