// The commands of pibrel. Each group of commands lives in a file of its own and
// publishes one Command record per command; main.cpp lists them in its table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

// Exit code of a wrong call (unknown command, missing or extra arguments).
constexpr int kExitUsage = 2;

struct Command {
  std::string_view name;       // the word after "pibrel"
  std::string_view arguments;  // what follows the name, as in the usage line
  std::string_view summary;    // one line for "pibrel --help"
  std::string_view details;    // the rest of "pibrel COMMAND --help"
  int (*run)(const Args& args);  // args: everything after the command's name
};

// Prints "pibrel NAME: PROBLEM (usage: pibrel NAME ARGUMENTS)" as one line on
// stderr and returns kExitUsage.
int UsageError(const Command& command, std::string_view problem);

// Writes the text and a line break to stdout, bytes unchanged.
void PrintLine(std::string_view text);

// Writes the text and a line break to stderr, bytes unchanged.
void PrintErrorLine(std::string_view text);

// control_commands.cpp
extern const Command kParseCommand;
extern const Command kBuildCommand;
// selection_commands.cpp
extern const Command kMatchCommand;
extern const Command kAppendCommand;
extern const Command kRemoveCommand;
// kind_command.cpp
extern const Command kKindCommand;
// archive_commands.cpp
extern const Command kListCommand;
extern const Command kAddCommand;
extern const Command kExtractCommand;
extern const Command kDeleteCommand;
extern const Command kTestCommand;
// level0_command.cpp
extern const Command kLevel0Command;

}  // namespace cli
