#include "controldata/selection_string.h"

#include <algorithm>

#include "controldata/text_areas.h"

namespace controldata {
namespace {

std::string_view SelectionArea(std::string_view selection) {
  return selection.substr(0, kSelectionMax);
}

std::string_view NameArea(std::string_view name) { return name.substr(0, kNameMax); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool BeginsWithIgnoringAsciiCase(std::string_view name, std::string_view token) {
  if (token.size() > name.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (AsciiUpper(name[i]) != AsciiUpper(token[i])) return false;
  }
  return true;
}

}  // namespace

uint16_t MatchSelection(std::string_view name, std::string_view selection) {
  selection = SelectionArea(selection);
  name = NameArea(name);
  std::size_t start = 0;
  while (start < selection.size() && selection[start] != ';') {
    const std::size_t end = std::min(selection.find_first_of("/;", start), selection.size());
    const std::string_view token = selection.substr(start, end - start);
    if (!token.empty() && name.starts_with(token)) return 1;
    if (end == selection.size() || selection[end] == ';') break;
    start = end + 1;
  }
  return 0;
}

AppendResult AppendName(std::string_view selection, std::string_view name) {
  const std::string_view text = SelectionArea(selection);
  name = NameArea(name);
  if (text.starts_with('*') || MatchSelection(name, text) == 1) {
    return {AppendOutcome::kAlreadySelected, std::string(selection)};
  }
  // The 2 counts a separator and the terminating zero, even for an empty text.
  if (text.size() + name.size() + 2 > kSelectionMax + 1) {
    return {AppendOutcome::kTooLong, std::string(selection)};
  }
  std::string appended(text);
  if (!appended.empty()) appended += '/';
  appended += name;
  return {AppendOutcome::kAppended, appended};
}

std::string RemoveNameTokens(std::string_view name, std::string_view selection) {
  selection = SelectionArea(selection);
  name = NameArea(name);
  std::string kept;
  bool anyKept = false;
  std::size_t start = 0;
  while (start < selection.size()) {
    const std::size_t end = std::min(selection.find('/', start), selection.size());
    const std::string_view token = selection.substr(start, end - start);
    if (token.empty() || !BeginsWithIgnoringAsciiCase(name, token)) {
      if (anyKept) kept += '/';
      kept += token;
      anyKept = true;
    }
    if (end == selection.size()) break;
    start = end + 1;
  }
  return kept;
}

}  // namespace controldata
