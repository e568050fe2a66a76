#include "controldata/control_string.h"

#include <algorithm>
#include <initializer_list>

#include "controldata/text_areas.h"

namespace controldata {

namespace {

// The room the host keeps beside the string: n + m + 60 must fit the buffer.
// The preview cuts a longer macro 3 characters later, so a macro that meets
// the limit is never cut; both figures are what stored windows were built by.
constexpr std::size_t kLengthMargin = 60;
constexpr long kPreviewMacroMargin = 57;

constexpr std::string_view kDefaultExtension = ".LZH";

// The text from position up to the next ";" or the end; position moves there.
std::string_view TakeField(std::string_view text, std::size_t& position) {
  const std::size_t end = std::min(text.find(';', position), text.size());
  const std::string_view field = text.substr(position, end - position);
  position = end;
  return field;
}

void SkipSeparator(std::string_view text, std::size_t& position) {
  if (position < text.size() && text[position] == ';') ++position;
}

std::string ArchiveOfField(std::string_view field) {
  if (field.find('.') != std::string_view::npos) {
    return field.size() <= kNameMax ? std::string(field) : std::string();
  }
  if (field.size() + kDefaultExtension.size() > kNameMax) return std::string();
  return std::string(field) + std::string(kDefaultExtension);
}

void Replace(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
}

std::string JoinNumbers(std::initializer_list<uint16_t> values) {
  std::string text;
  for (uint16_t value : values) {
    if (!text.empty()) text += '/';
    text += std::to_string(value);
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t ReadNumberList(std::string_view text, std::size_t position,
                           GraphicOptions& options) {
  std::size_t slot = 0;
  while (position < text.size() && text[position] != ';') {
    uint16_t value = 0;
    while (position < text.size() && IsDigit(text[position])) {
      value = static_cast<uint16_t>(value * 10 + (text[position] - '0'));
      ++position;
    }
    if (slot < kOptionSlots) OptionSlot(options, slot) = value;
    ++slot;
    // One character, whatever it is: the "/" between numbers, any other
    // separator, or the ";" that ends the list.
    if (position < text.size()) ++position;
  }
  return position;
}

ControlFields ParseControlString(std::string_view text) {
  ControlFields fields;
  std::size_t position = 0;
  if (!text.empty() && text[0] == '!') ++position;
  fields.archive = ArchiveOfField(TakeField(text, position));
  SkipSeparator(text, position);
  fields.selection = std::string(TakeField(text, position).substr(0, kSelectionMax));
  SkipSeparator(text, position);
  if (text.substr(position).starts_with(";;")) {
    fields.macro = std::string(text.substr(position + 2));
  } else if (position < text.size()) {
    position = ReadNumberList(text, position, fields.options);
    SkipSeparator(text, position);
    fields.macro = std::string(text.substr(position));
  }
  Replace(fields.macro, '~', ',');
  return fields;
}

bool MeetsLengthLimit(std::size_t n, std::size_t m, uint16_t bufferSize) {
  return n + m + kLengthMargin <= bufferSize;
}

BuiltControlString BuildControlString(const ControlSettings& settings,
                                      uint16_t bufferSize,
                                      bool applyLengthLimit) {
  const int colourIndex =
      settings.colourIndex > 0 &&
              settings.colourIndex < static_cast<int>(TransparentColors.size())
          ? settings.colourIndex
          : 0;
  const uint16_t flags = settings.flags & kShownFlags;
  const std::string_view selection =
      std::string_view(settings.selection).substr(0, kSelectionMax);

  BuiltControlString built;
  std::string& text = built.text;
  text = "!";
  text += std::string_view(settings.archive).substr(0, kNameMax);
  text += ';';
  if (!selection.starts_with('*')) text += selection;
  text += ';';
  if (colourIndex != 0 || flags != 0 || settings.advanceRate != 0 ||
      settings.extraColours != 0 || settings.paletteLevels != 6) {
    text += JoinNumbers({settings.paletteLevels, settings.extraColours, flags,
                         settings.advanceRate});
    if (colourIndex != 0) {
      const uint32_t colour = TransparentColors[static_cast<std::size_t>(colourIndex)];
      text += '/';
      text += JoinNumbers({ColourRed(colour), ColourGreen(colour), ColourBlue(colour)});
    }
  }

  const std::size_t n = text.size() - 1;
  const std::size_t m = settings.macro.size();
  if (applyLengthLimit && !MeetsLengthLimit(n, m, bufferSize)) {
    built.meetsLengthLimit = false;
    return built;
  }
  if (m != 0) {
    // Without the limit the macro is cut to what the buffer would hold.
    const long room = static_cast<long>(bufferSize) - static_cast<long>(n) - kPreviewMacroMargin;
    std::string macro = settings.macro.substr(
        0, std::min(m, static_cast<std::size_t>(std::max(room, 0L))));
    Replace(macro, ',', '~');
    text += ";;";
    text += macro;
  }
  return built;
}

}  // namespace controldata
