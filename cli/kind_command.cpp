// pibrel kind: the kind of graphics file a name denotes.
#include <string>

#include "archive/file_kind.h"
#include "cli/commands.h"

namespace cli {
namespace {

int RunKind(const Args& args) {
  if (args.size() != 1) return UsageError(kKindCommand, "expects one NAME");
  const uint16_t kind = archive::FileKind(args[0].c_str());
  PrintLine(std::to_string(kind) + '\t' + std::string(archive::FileKindLabel(kind)));
  return 0;
}

}  // namespace

const Command kKindCommand{
    "kind",
    "NAME",
    "Prints the file kind of a member name or path: its number, a tab, its label.",
    "By the text after the last \".\", without regard to case: 1 photo (JPG),\n"
    "2 palette (PAL), 3 hotspots (SEG), 4 mask (MSK), 5 bitmap (BMP),\n"
    "6 hypergraphic (SHG); anything else, or no \".\", is 0 unknown.",
    RunKind,
};

}  // namespace cli
