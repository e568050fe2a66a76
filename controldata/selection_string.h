// The selection string: "/"-separated name prefixes choosing which members of
// an archive an embedded window shows. Every rule sees at most the first 199
// characters of the text and the first 143 of a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace controldata {

// 1 when a non-empty token before the first ";" is a prefix of the name,
// compared byte for byte; else 0. A leading "*" has no meaning here.
uint16_t MatchSelection(std::string_view name, std::string_view selection);

enum class AppendOutcome { kAppended, kAlreadySelected, kTooLong };

struct AppendResult {
  AppendOutcome outcome;
  std::string text;  // the selection, with the name added only when appended
};

// Adds the whole name as a token of its own, unless the text already selects
// it (a leading "*" selects everything) or the result would not fit in 199
// characters.
AppendResult AppendName(std::string_view selection, std::string_view name);

// The selection without every token that the name begins with, compared with
// the letters a-z taken as their capitals; ";" is an ordinary character here.
// Never longer than the selection.
std::string RemoveNameTokens(std::string_view name, std::string_view selection);

}  // namespace controldata
