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
#include "cli/interruption.h"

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

// A name as one field of one line: tab, line breaks and the other control
// bytes written as \xHH, so that a name cannot forge an entry or reach the
// terminal as a command. Backslashes stay, as Windows paths hold them.
std::string Escaped(const char* name) {
  std::string text;
  for (const char* p = name; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      text += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// "NAME (-lh3-)": a member that the library named at fault, with its method,
// both escaped as in the list.
std::string WithMethod(const std::string& name, const arvox::FailedMember& failed) {
  if (failed.method.empty()) return name;
  return Escaped(name.c_str()) + " (" + Escaped(failed.method.c_str()) + ")";
}

std::uint16_t PrintEntry(const std::uint8_t*, std::uint32_t size, std::uint32_t offset,
                         const char* name, std::uint32_t) {
  PrintLine(std::to_string(offset) + '\t' + std::to_string(size) + '\t' + Escaped(name));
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

// The texts after the archive, as the library takes them.
std::vector<const char*> Texts(Args::const_iterator first, Args::const_iterator last) {
  std::vector<const char*> texts;
  for (auto text = first; text != last; ++text) texts.push_back(text->c_str());
  return texts;
}

int RunDelete(const Args& args) {
  if (args.size() < 2) return UsageError(kDeleteCommand, "expects an ARCHIVE and a MEMBER");
  RemoveNewFilesOnInterrupt();
  const std::vector<const char*> names = Texts(args.begin() + 1, args.end());
  std::size_t failed = 0;
  const arvox::ArcError e =
      arvox::DeleteMembers(args[0].c_str(), names.data(), names.size(), &failed);
  if (e == arvox::ArcError::none) return 0;
  return Fail(kDeleteCommand, failed < names.size() ? names[failed] : args[0], e);
}

int RunAdd(const Args& args) {
  if (args.size() < 2) return UsageError(kAddCommand, "expects an ARCHIVE and a FILE");
  RemoveNewFilesOnInterrupt();
  const std::vector<const char*> files = Texts(args.begin() + 1, args.end());
  std::size_t failed = 0;
  const arvox::ArcError e = arvox::AddFiles(args[0].c_str(), files.data(), files.size(), &failed);
  if (e == arvox::ArcError::none) return 0;
  return Fail(kAddCommand, failed < files.size() ? files[failed] : args[0], e);
}

int RunExtract(const Args& args) {
  std::vector<std::string> words;
  const std::string* to = nullptr;
  if (!TakeOption(args, "--to", words, to)) return UsageError(kExtractCommand, "--to takes one DIR");
  if (words.size() < 2) return UsageError(kExtractCommand, "expects an ARCHIVE and a MEMBER");
  const std::string folder = to != nullptr ? *to : ".";
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    PrintErrorLine("pibrel extract: " + folder + ": no such folder");
    return 1;
  }
  RemoveNewFilesOnInterrupt();
  const std::vector<const char*> names = Texts(words.begin() + 1, words.end());
  std::size_t failed = 0;
  arvox::FailedMember member;
  const arvox::ArcError e = arvox::ExtractMembers(words[0].c_str(), names.data(), names.size(),
                                                  folder.c_str(), &failed, &member);
  if (e == arvox::ArcError::none) return 0;
  return Fail(kExtractCommand, failed < names.size() ? WithMethod(names[failed], member) : words[0],
              e);
}

int RunTest(const Args& args) {
  if (args.size() != 1) return UsageError(kTestCommand, "expects one ARCHIVE");
  std::uint32_t count = 0;
  arvox::FailedMember member;
  if (const arvox::ArcError e = arvox::TestArchive(args[0].c_str(), &count, &member);
      e != arvox::ArcError::none) {
    return Fail(kTestCommand,
                member.name.empty() ? args[0] : args[0] + ": " + WithMethod(member.name, member), e);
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
    "text selects (\"*\" all of them, \"\" none). A control byte in a\n"
    "name (tab, line break, escape) is written \\xHH: one line, one entry.",
    RunList,
};

const Command kAddCommand{
    "add",
    "ARCHIVE FILE...",
    "Adds files to an archive under their last path component.",
    "Each file is packed with -lh5-, or stored when that does not make it\n"
    "smaller; a member of the same name, letter case aside, is replaced. A\n"
    "missing ARCHIVE is created. Only regular files whose names extraction\n"
    "would write are taken. A file that is no complete LZH archive, a\n"
    "read-only archive, or one that another update holds past a few seconds\n"
    "is refused. On failure the archive is left as it was.",
    RunAdd,
};

const Command kExtractCommand{
    "extract",
    "ARCHIVE MEMBER... [--to DIR]",
    "Writes members to files of their names in DIR (the current directory).",
    "Names are matched without regard to letter case. A name holding a drive,\n"
    "a folder or a device name is refused, and so are members larger than the\n"
    "free space in DIR. On failure no file is written.",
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
