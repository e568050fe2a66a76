// pibrel list, add, extract, delete and test: LZH archives through the
// directory reader and the archive library.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "archive/archive_reader.h"
#include "arvox/archive_ops.h"
#include "cli/commands.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Splits off the value of `option`; false when it is given twice or has no
// value.
bool TakeOption(const Args& args, std::string_view option, std::vector<std::string>& rest,
                const std::string*& value) {
  value = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != option) {
      rest.push_back(args[i]);
      continue;
    }
    if (value != nullptr || i + 1 == args.size()) return false;
    value = &args[++i];
  }
  return true;
}

int Fail(const Command& command, const std::string& what, arvox::ArcError error) {
  PrintErrorLine("pibrel " + std::string(command.name) + ": " + what + ": " +
                 arvox::ErrorMessage(error));
  return 1;
}

std::uint16_t PrintEntry(const std::uint8_t*, std::uint32_t size, std::uint32_t offset,
                         const char* name, std::uint32_t) {
  PrintLine(std::to_string(offset) + '\t' + std::to_string(size) + '\t' + name);
  return 0;
}

int RunList(const Args& args) {
  std::vector<std::string> files;
  const std::string* filter = nullptr;
  if (!TakeOption(args, "--filter", files, filter)) {
    return UsageError(kListCommand, "--filter takes one TEXT");
  }
  if (files.size() != 1) return UsageError(kListCommand, "expects one FILE");
  if (std::FILE* file = std::fopen(files[0].c_str(), "rb")) {
    std::fclose(file);
  } else {
    return Fail(kListCommand, files[0], arvox::ArcError::archiveOpen);
  }
  archive::EnumArchive(files[0].c_str(), filter != nullptr ? filter->c_str() : nullptr,
                       PrintEntry, 0);
  return 0;
}

// Deletes each member on a copy of the archive, which replaces the archive
// only when every deletion succeeded: a failed command changes nothing.
int RunDelete(const Args& args) {
  if (args.size() < 2) return UsageError(kDeleteCommand, "expects an ARCHIVE and a MEMBER");
  const std::string& archive = args[0];
  const std::string staged = archive + ".~pibrel";
  std::error_code error;
  fs::remove(staged, error);
  if (!fs::exists(archive, error)) return Fail(kDeleteCommand, archive, arvox::ArcError::archiveOpen);
  if (!fs::copy_file(archive, staged, error)) {
    return Fail(kDeleteCommand, archive, arvox::ArcError::writeFailed);
  }
  for (auto item = args.begin() + 1; item != args.end(); ++item) {
    if (const arvox::ArcError e = arvox::DeleteMember(staged.c_str(), item->c_str());
        e != arvox::ArcError::none) {
      fs::remove(staged, error);
      return Fail(kDeleteCommand, *item, e);
    }
  }
  fs::rename(staged, archive, error);
  if (error) {
    fs::remove(staged, error);
    return Fail(kDeleteCommand, archive, arvox::ArcError::replaceFailed);
  }
  return 0;
}

int RunAdd(const Args& args) {
  if (args.size() < 2) return UsageError(kAddCommand, "expects an ARCHIVE and a FILE");
  std::vector<const char*> files;
  for (auto file = args.begin() + 1; file != args.end(); ++file) files.push_back(file->c_str());
  std::size_t failed = 0;
  const arvox::ArcError e = arvox::AddFiles(args[0].c_str(), files.data(), files.size(), &failed);
  if (e == arvox::ArcError::none) return 0;
  return Fail(kAddCommand, failed < files.size() ? files[failed] : args[0], e);
}

// Extracts into a fresh folder inside the target first, so that a failure
// leaves the target folder as it was.
int RunExtract(const Args& args) {
  std::vector<std::string> words;
  const std::string* to = nullptr;
  if (!TakeOption(args, "--to", words, to)) return UsageError(kExtractCommand, "--to takes one DIR");
  if (words.size() < 2) return UsageError(kExtractCommand, "expects an ARCHIVE and a MEMBER");
  const fs::path folder = to != nullptr ? fs::path(*to) : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    PrintErrorLine("pibrel extract: " + folder.string() + ": no such folder");
    return 1;
  }
  fs::path staging;
  for (int n = 1; n < 1000 && staging.empty(); ++n) {
    const fs::path candidate = folder / (".pibrel~" + std::to_string(n));
    if (fs::create_directory(candidate, error)) staging = candidate;
  }
  if (staging.empty()) return Fail(kExtractCommand, folder.string(), arvox::ArcError::writeFailed);
  for (auto member = words.begin() + 1; member != words.end(); ++member) {
    const arvox::ArcError e =
        arvox::ExtractMember(words[0].c_str(), member->c_str(), staging.string().c_str());
    if (e != arvox::ArcError::none) {
      fs::remove_all(staging, error);
      return Fail(kExtractCommand, *member, e);
    }
  }
  for (auto member = words.begin() + 1; member != words.end(); ++member) {
    fs::rename(staging / *member, folder / *member, error);
    if (error) {
      fs::remove_all(staging, error);
      return Fail(kExtractCommand, *member, arvox::ArcError::replaceFailed);
    }
  }
  fs::remove(staging, error);
  return 0;
}

int RunTest(const Args& args) {
  if (args.size() != 1) return UsageError(kTestCommand, "expects one ARCHIVE");
  std::uint32_t count = 0;
  if (const arvox::ArcError e = arvox::TestArchive(args[0].c_str(), &count);
      e != arvox::ArcError::none) {
    return Fail(kTestCommand, args[0], e);
  }
  PrintLine(std::to_string(count) + " members, every CRC matches");
  return 0;
}

}  // namespace

const Command kListCommand{
    "list",
    "FILE [--filter TEXT]",
    "Lists what a baggage file holds: offset, size and name, tab-separated.",
    "One line per entry in walk order, as the editor's Files page sees them:\n"
    "member names upper-cased; a file that is no LZH archive is one entry\n"
    "named by its path. --filter TEXT reports only the members a selection\n"
    "text selects (\"*\" all of them, \"\" none).",
    RunList,
};

const Command kAddCommand{
    "add",
    "ARCHIVE FILE...",
    "Adds files to an archive under their last path component.",
    "Each file is packed with -lh5-, or stored when that does not make it\n"
    "smaller; a member of the same name, letter case aside, is replaced. A\n"
    "missing ARCHIVE is created. On failure the archive is left as it was.",
    RunAdd,
};

const Command kExtractCommand{
    "extract",
    "ARCHIVE MEMBER... [--to DIR]",
    "Writes members to files of their names in DIR (the current directory).",
    "Names are matched without regard to letter case. A name holding a drive,\n"
    "a folder or a device name is refused. On failure no file is written.",
    RunExtract,
};

const Command kDeleteCommand{
    "delete",
    "ARCHIVE MEMBER...",
    "Removes members from an archive, by name or by a path's last component.",
    "On failure the archive is left as it was.",
    RunDelete,
};

const Command kTestCommand{
    "test",
    "ARCHIVE",
    "Unpacks every member and checks its CRC.",
    "",
    RunTest,
};

}  // namespace cli
