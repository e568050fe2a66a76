// pibrel: reads and rewrites the control data of embedded windows for scripts.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {
namespace {

// One entry per command, in the order "pibrel --help" shows them.
const Command* const kCommands[] = {
    &kParseCommand,
    &kBuildCommand,
    &kMatchCommand,
    &kAppendCommand,
    &kRemoveCommand,
    &kKindCommand,
    &kListCommand,
    &kAddCommand,
    &kExtractCommand,
    &kDeleteCommand,
    &kTestCommand,
    &kLevel0Command,
};

const Command* FindCommand(std::string_view name) {
  for (const Command* command : kCommands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

void PrintOverview() {
  std::cout << "usage: pibrel COMMAND ARGUMENTS...\n\n"
               "Reads and rewrites the control data of Pibrel embedded windows.\n"
               "Texts are taken and printed as bytes, unchanged.\n\n"
               "Commands:\n";
  for (const Command* command : kCommands) {
    std::cout << "  pibrel " << command->name << ' ' << command->arguments
              << "\n      " << command->summary << '\n';
  }
  std::cout << "\n\"pibrel COMMAND --help\" or \"pibrel --help COMMAND\" explains one command.\n"
               "A wrong call prints one line on stderr and exits with "
            << kExitUsage << ".\n";
}

void PrintHelp(const Command& command) {
  std::cout << "usage: pibrel " << command.name << ' ' << command.arguments
            << "\n\n" << command.summary << '\n';
  if (!command.details.empty()) std::cout << '\n' << command.details << '\n';
}

// Takes `words` by value: a command may be given 100,000 names, and they are
// kept once.
int Run(Args words) {
  if (words.empty()) {
    PrintErrorLine("pibrel: no command given (see pibrel --help)");
    return kExitUsage;
  }
  if (words == Args{"--help"}) {
    PrintOverview();
    return 0;
  }
  // "pibrel --help COMMAND" asks what "pibrel COMMAND --help" does.
  const bool helpFirst = words[0] == "--help";
  if (helpFirst && words.size() > 2) {
    PrintErrorLine("pibrel: --help takes one COMMAND (see pibrel --help)");
    return kExitUsage;
  }
  const std::string& name = words[helpFirst ? 1 : 0];
  const Command* command = FindCommand(name);
  if (command == nullptr) {
    PrintErrorLine("pibrel: unknown command \"" + name + "\" (see pibrel --help)");
    return kExitUsage;
  }
  words.erase(words.begin());
  Args& args = words;
  if (helpFirst || args == Args{"--help"}) {
    PrintHelp(*command);
    return 0;
  }
  // "--" lets a script pass texts that look like options, "--help" included.
  if (!args.empty() && args[0] == "--") args.erase(args.begin());
  return command->run(args);
}

}  // namespace

int UsageError(const Command& command, std::string_view problem) {
  std::cerr << "pibrel " << command.name << ": " << problem << " (usage: pibrel "
            << command.name << ' ' << command.arguments << ")\n";
  return kExitUsage;
}

void PrintLine(std::string_view text) { std::cout << text << '\n'; }

void PrintErrorLine(std::string_view text) { std::cerr << text << '\n'; }

}  // namespace cli

int main(int argc, char** argv) {
#ifdef _WIN32
  // Scripts read the same bytes on both systems: no CR added before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const int code = cli::Run(cli::Args(argv + 1, argv + argc));
  std::cout.flush();
  return code;
}
