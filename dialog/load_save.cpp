#include "dialog/load_save.h"

#include <windowsx.h>

#include <cstring>
#include <string>
#include <string_view>

#include "controldata/control_string.h"
#include "controldata/text_areas.h"
#include "dialog/baggage_page.h"
#include "dialog/chosen_baggage.h"
#include "dialog/control_fields.h"
#include "dialog/dialog_record.h"
#include "dialog/files_page.h"
#include "dialog/messages.h"
#include "dialog/options_page.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kStoredTag[] = "PIBR";

// The text after the tag's NUL, up to its own NUL; neither may run past the
// buffer, whatever the host put there.
std::string_view StoredControlString(const EditRecord& record) {
  const std::string_view buffer(record.hostBuffer, record.bufferSize);
  const std::size_t tagEnd = buffer.find('\0');
  if (tagEnd == std::string_view::npos) return {};
  const std::string_view rest = buffer.substr(tagEnd + 1);
  return rest.substr(0, rest.find('\0'));
}

// A selection beginning with "*" is stored as the empty field, so the empty
// field of an archive reads as "*": stored again unchanged, it gives the same
// bytes.
std::string ShownSelection(const controldata::ControlFields& fields) {
  if (fields.selection.empty() && IsArchiveName(fields.archive.c_str())) return "*";
  return fields.selection;
}

void ShowPreview(HWND dialog, const std::string& text) {
  SetDlgItemTextA(dialog, IDT_PREVIEW, text.c_str());
}

void Store(const EditRecord& record, WORD placement, const std::string& text) {
  *record.placement = placement;
  std::memset(record.hostBuffer, 0, record.bufferSize);
  std::string stored(kStoredTag, sizeof kStoredTag);
  stored += text;
  // The length limit keeps the string well inside the buffer; the cut is
  // only a last guard.
  const std::size_t room = record.bufferSize > 0 ? record.bufferSize - 1u : 0;
  std::memcpy(record.hostBuffer, stored.data(), stored.size() < room ? stored.size() : room);
}

}  // namespace

void ReadControlString(HWND dialog) {
  const EditRecord& record = *DialogRecord(dialog);
  FillBaggageList(dialog);
  const std::string_view stored = StoredControlString(record);
  ShowPreview(dialog, std::string(stored));
  const controldata::ControlFields fields = controldata::ParseControlString(stored);
  // An archive name too long for its area comes back empty, and an empty name
  // begins every entry: it chooses none. (An empty field comes back as
  // ".LZH", looked up as any other name.)
  if (!fields.archive.empty()) SelectBaggageEntry(dialog, fields.archive.c_str());
  SetDlgItemTextA(dialog, IDE_SELECTION, ShownSelection(fields).c_str());
  FillOptionLists(dialog);
  ShowOptions(dialog, fields.options);
  if (!fields.macro.empty()) SetDlgItemTextA(dialog, IDE_MACRO, fields.macro.c_str());
  ShowPlacement(dialog, *record.placement);
  FillArchiveList(dialog);
  UpdateFilesPageAvailability(dialog);
  EnableBorderByColour(dialog);
  EnableColourByBorder(dialog);
}

WORD WriteControlString(HWND dialog, bool validate) {
  const EditRecord& record = *DialogRecord(dialog);
  const int archive = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  if (archive == CB_ERR) {
    if (validate) ShowMessage(dialog, IDS_NO_BAGGAGE_FILE);
    return 1;
  }
  controldata::ControlSettings settings;
  settings.archive = ComboEntryText(dialog, IDC_BAGGAGE_LIST, archive);
  settings.selection = ControlText(dialog, IDE_SELECTION, controldata::kSelectionMax);
  settings.paletteLevels =
      controldata::PaletteLevelsOfIndex(ComboCurrentEntry(dialog, IDC_PALETTE));
  settings.extraColours = NumberField(dialog, IDE_EXTRA_COLOURS);
  if (validate && !controldata::MeetsColourLimit(settings.paletteLevels, settings.extraColours)) {
    ShowMessage(dialog, IDS_TOO_MANY_COLOURS);
    return 1;
  }
  settings.advanceRate = NumberField(dialog, IDE_ADVANCE_RATE);
  settings.flags = CheckedFlags(dialog);
  settings.colourIndex = ChosenColourIndex(dialog);
  settings.macro = ControlText(dialog, IDE_MACRO);

  const auto built = controldata::BuildControlString(settings, record.bufferSize, validate);
  bool refused = false;
  if (validate && !built.meetsLengthLimit) {
    ShowMessage(dialog, IDS_STRING_TOO_LONG);
    refused = true;
  }
  ShowPreview(dialog, built.text);
  if (!validate) return 0;
  if (record.unknownKindSeen) {
    ShowMessage(dialog, IDS_UNKNOWN_EXTENSION);
    refused = true;
  } else if (record.selectedCount == 0) {
    ShowMessage(dialog, IDS_NO_MEMBER_SELECTED);
    refused = true;
  }
  if (refused) return 1;
  Store(record, ChosenPlacement(dialog), built.text);
  return 0;
}
