// pibrel match, append and remove: the selection string's rules.
#include <string>

#include "cli/commands.h"
#include "controldata/selection_string.h"

namespace cli {
namespace {

using controldata::AppendOutcome;

std::string_view OutcomeWord(AppendOutcome outcome) {
  switch (outcome) {
    case AppendOutcome::kAppended: return "appended";
    case AppendOutcome::kAlreadySelected: return "already-selected";
    case AppendOutcome::kTooLong: return "too-long";
  }
  return "too-long";
}

int RunMatch(const Args& args) {
  if (args.size() != 2) return UsageError(kMatchCommand, "expects NAME and SELECTION");
  PrintLine(controldata::MatchSelection(args[0], args[1]) == 1 ? "1" : "0");
  return 0;
}

int RunAppend(const Args& args) {
  if (args.size() != 2) return UsageError(kAppendCommand, "expects SELECTION and NAME");
  const controldata::AppendResult result = controldata::AppendName(args[0], args[1]);
  PrintLine(std::string(OutcomeWord(result.outcome)) + '\t' + result.text);
  return 0;
}

int RunRemove(const Args& args) {
  if (args.size() != 2) return UsageError(kRemoveCommand, "expects SELECTION and NAME");
  PrintLine(controldata::RemoveNameTokens(args[1], args[0]));
  return 0;
}

}  // namespace

const Command kMatchCommand{
    "match",
    "NAME SELECTION",
    "Prints 1 when the selection string selects the member NAME, else 0.",
    "A member is selected when its name begins with one of the \"/\"-separated\n"
    "tokens before the first \";\", compared byte for byte (member names are\n"
    "upper case). Empty tokens select nothing; \"*\" and \"?\" are ordinary\n"
    "characters. Only the first 199 characters of SELECTION count.",
    RunMatch,
};

const Command kAppendCommand{
    "append",
    "SELECTION NAME",
    "Adds NAME to the selection string; prints the outcome, a tab and the text.",
    "Outcomes: appended (the text with \"/NAME\" added, or NAME alone when the\n"
    "text was empty), already-selected (the text selects NAME already, or\n"
    "begins with \"*\"), too-long (the result would pass 199 characters). The\n"
    "text is unchanged unless appended.",
    RunAppend,
};

const Command kRemoveCommand{
    "remove",
    "SELECTION NAME",
    "Prints the selection string without the tokens that select NAME.",
    "Every non-empty \"/\"-separated token that NAME begins with is dropped,\n"
    "comparing the letters A-Z without regard to case; \";\" is an ordinary\n"
    "character here. The other tokens stay in order, empty ones included.",
    RunRemove,
};

}  // namespace cli
