// pibrel level0: brings an archive made by another packer to the header level
// that the editor lists.
#include <string>

#include "arvox/archive_level0.h"
#include "cli/commands.h"

namespace cli {
namespace {

int RunLevel0(const Args& args) {
  if (args.size() != 1) return UsageError(kLevel0Command, "expects one ARCHIVE");
  std::uint32_t rewritten = 0;
  if (const arvox::ArcError e = arvox::RewriteAtLevel0(args[0].c_str(), &rewritten);
      e != arvox::ArcError::none) {
    PrintErrorLine("pibrel level0: " + args[0] + ": " + arvox::ErrorMessage(e));
    return 1;
  }
  PrintLine(rewritten == 0 ? std::string("every member header is level 0 already")
                           : std::to_string(rewritten) + " member headers rewritten as level 0");
  return 0;
}

}  // namespace

const Command kLevel0Command{
    "level0",
    "ARCHIVE",
    "Rewrites an archive's level-1 and level-2 member headers as level 0.",
    "Most LZH packers write level-1 or level-2 headers; the editor lists, and\n"
    "add and delete change, archives of level-0 headers only. Each member\n"
    "keeps its name (folders joined with \"\\\"), sizes, time, CRC, method and\n"
    "packed data. The archive is replaced as a whole; on failure it is left as\n"
    "it was, and an archive of level-0 headers is not touched.",
    RunLevel0,
};

}  // namespace cli
