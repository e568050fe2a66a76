// pibrel level0: rewrites an archive made by another packer in the form that
// the editor writes and changes.
#include <string>

#include "arvox/archive_level0.h"
#include "cli/commands.h"

namespace cli {
namespace {

// "2 headers rewritten as level 0, 1 folder entry left out": the parts that
// are not 0.
std::string Summary(const arvox::Level0Report& report) {
  const struct {
    std::uint32_t count;
    const char* one;
    const char* many;
  } parts[] = {
      {report.headersRewritten, "header rewritten as level 0", "headers rewritten as level 0"},
      {report.repacked, "member repacked", "members repacked"},
      {report.foldersLeftOut, "folder entry left out", "folder entries left out"},
  };
  std::string text;
  for (const auto& part : parts) {
    if (part.count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(part.count) + " " + (part.count == 1 ? part.one : part.many);
  }
  return text;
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
  const std::string summary = Summary(report);
  PrintLine(summary.empty() ? "the archive is in the editor's form already"
                            : "rewritten in the editor's form: " + summary);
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
