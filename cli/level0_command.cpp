// pibrel level0: rewrites an archive made by another packer in the form that
// the editor writes and changes.
#include <string>

#include "arvox/archive_level0.h"
#include "cli/commands.h"

namespace cli {
namespace {

std::string Counted(std::uint32_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

int RunLevel0(const Args& args) {
  if (args.size() != 1) return UsageError(kLevel0Command, "expects one ARCHIVE");
  arvox::Level0Report report;
  if (const arvox::ArcError e = arvox::ConvertToLevel0(args[0].c_str(), &report);
      e != arvox::ArcError::none) {
    std::string what = args[0];
    if (!report.memberAtFault.empty()) what += ": member " + report.memberAtFault;
    PrintErrorLine("pibrel level0: " + what + ": " + arvox::ErrorMessage(e));
    return 1;
  }
  if (report.headersRewritten + report.repacked + report.foldersLeftOut == 0) {
    PrintLine("the archive is in the editor's form already");
    return 0;
  }
  PrintLine("rewritten in the editor's form: " +
            Counted(report.headersRewritten, "header", "headers") + " rewritten as level 0, " +
            Counted(report.repacked, "member", "members") + " repacked, " +
            Counted(report.foldersLeftOut, "folder entry", "folder entries") + " left out");
  return 0;
}

}  // namespace

const Command kLevel0Command{
    "level0",
    "ARCHIVE",
    "Rewrites an archive in the editor's form: level 0, -lh5- or -lh0-.",
    "Most LZH packers write level-1 or level-2 headers, and many other methods\n"
    "than -lh5-; the editor changes only archives of level-0 headers whose\n"
    "members are packed with -lh5- or stored with -lh0-. Each member keeps its\n"
    "name (folders joined with \"\\\"), time and bytes: -lh5- data is kept as it\n"
    "is, any other method the library reads is unpacked and packed again with\n"
    "-lh5- (stored with -lh0- when packing does not pay). Folder entries are left\n"
    "out: the names of the files in them tell the folders. A member whose name\n"
    "the editor's list cannot show whole (over 38 bytes) is refused with its\n"
    "name. The archive is replaced as a whole; on failure it is left as it was,\n"
    "and an archive in the editor's form already is not touched.",
    RunLevel0,
};

}  // namespace cli
