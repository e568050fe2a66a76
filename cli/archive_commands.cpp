// pibrel list, add, extract, delete and test: LZH archives through the
// directory reader and the archive library.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "archive/archive_reader.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/file_stream.h"
#include "arvox/os_files.h"
#include "cli/commands.h"
#include "cli/interruption.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Splits off the value of `option`, the rest as the library takes texts;
// false when it is given twice or has no value.
bool TakeOption(const Args& args, std::string_view option, std::vector<const char*>& rest,
                const std::string*& value) {
  value = nullptr;
  rest.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != option) {
      rest.push_back(args[i].c_str());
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

// Bytes that a terminal takes for a command: the C0 controls, DEL, and the
// 8-bit introducers of control sequences (CSI, and DCS and OSC, which code
// page 1252 leaves unassigned).
bool IsControlByte(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x9B || c == 0x90 || c == 0x9D;
}

// A name as one field of one line: tab, line breaks and the other control
// bytes written as \xHH, so that a name cannot forge an entry or reach the
// terminal as a command. Backslashes stay, as Windows paths hold them.
std::string Escaped(const char* name) {
  std::string text;
  for (const char* p = name; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (IsControlByte(c)) {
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

// The walk's context counts the lines printed.
std::uint16_t PrintEntry(const std::uint8_t*, std::uint32_t size, std::uint32_t offset,
                         const char* name, std::uint32_t) {
  PrintLine(std::to_string(offset) + '\t' + std::to_string(size) + '\t' + Escaped(name));
  return 0;
}

// Reads an open file for the list's walk, so that the walk reads the file
// that was checked, not what the path may lead to by then (a pipe would make
// it wait).
class FileBuffer final : public std::streambuf {
 public:
  explicit FileBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type underflow() override {
    const std::size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
    if (got == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(buffer_[0]);
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override {
    long long at = offset;
    if (from == std::ios_base::cur) at += arvox::PositionOf(file_) - (egptr() - gptr());
    if (from == std::ios_base::end) at += arvox::FileLength(file_);
    return seekpos(pos_type(at), std::ios_base::in);
  }

  pos_type seekpos(pos_type at, std::ios_base::openmode) override {
    if (at < 0 || !arvox::SeekTo(file_, at)) return pos_type(off_type(-1));
    setg(buffer_, buffer_, buffer_);
    return at;
  }

 private:
  std::FILE* file_;
  char buffer_[1 << 16];
};

// What the editor's list shows of the open `file` at `path`, and a word when
// that is nothing because the file is no archive: a file under one header
// block that holds no member, which the list passes over in silence. The
// same open file tells that.
int ListFile(arvox::File& file, const std::string& path, const std::string* filter) {
  static std::size_t printed = 0;
  printed = 0;
  FileBuffer buffer(file.get());
  std::istream stream(&buffer);
  archive::EnumArchive(
      stream, path.c_str(), filter != nullptr ? filter->c_str() : nullptr,
      [](const std::uint8_t* header, std::uint32_t size, std::uint32_t offset, const char* name,
         std::uint32_t context) {
        ++printed;
        return PrintEntry(header, size, offset, name, context);
      },
      0);
  if (printed > 0) return 0;
  arvox::ArchiveWalk walk;
  const arvox::ArcError e = walk.Open(file.release());
  return e == arvox::ArcError::notLzhArchive ? Fail(kListCommand, path, e) : 0;
}

int RunList(const Args& args) {
  std::vector<const char*> files;
  const std::string* filter = nullptr;
  if (!TakeOption(args, "--filter", files, filter)) {
    return UsageError(kListCommand, "--filter takes one TEXT");
  }
  if (files.size() != 1) return UsageError(kListCommand, "expects one FILE");
  // A folder, a device or a pipe is refused before the list reads it: the
  // list takes any file under a name check for one row, and reading a pipe
  // waits for its writer.
  bool other = false;
  arvox::File file;
  file.Adopt(arvox::OpenRegularFile(files[0], other));
  if (!file.is_open()) {
    return Fail(kListCommand, files[0],
                other ? arvox::ArcError::notLzhArchive : arvox::ArcError::archiveOpen);
  }
  return ListFile(file, files[0], filter);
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
  Args words;
  bool best = false, folders = false;
  for (const std::string& arg : args) {
    if (arg == "--best") best = true;
    else if (arg == "--folders") folders = true;
    else words.push_back(arg);
  }
  if (words.size() < 2) return UsageError(kAddCommand, "expects an ARCHIVE and a FILE");
  RemoveNewFilesOnInterrupt();
  const std::vector<const char*> files = Texts(words.begin() + 1, words.end());
  std::size_t failed = 0;
  const arvox::ArcError e = arvox::AddFiles(
      words[0].c_str(), files.data(), files.size(), &failed,
      best ? arvox::Lh5Effort::best : arvox::Lh5Effort::normal,
      folders ? arvox::Naming::relativePath : arvox::Naming::lastComponent);
  if (e == arvox::ArcError::none) return 0;
  return Fail(kAddCommand, failed < files.size() ? files[failed] : words[0], e);
}

int RunExtract(const Args& args) {
  std::vector<const char*> words;
  const std::string* to = nullptr;
  if (!TakeOption(args, "--to", words, to)) return UsageError(kExtractCommand, "--to takes one DIR");
  const auto forced = std::remove_if(words.begin(), words.end(),
                                     [](std::string_view word) { return word == "--force"; });
  const bool force = forced != words.end();
  words.erase(forced, words.end());
  if (words.size() < 2) return UsageError(kExtractCommand, "expects an ARCHIVE and a MEMBER");
  const std::string folder = to != nullptr ? *to : ".";
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    PrintErrorLine("pibrel extract: " + folder + ": no such folder");
    return 1;
  }
  RemoveNewFilesOnInterrupt();
  // Each file gets the name the archive stores, letter case and all, as
  // other LZH tools write it; one that is there is kept, as they ask before
  // replacing one.
  const std::size_t count = words.size() - 1;
  std::size_t failed = 0;
  arvox::FailedMember member;
  const arvox::ArcError e =
      arvox::ExtractMembers(words[0], words.data() + 1, count, folder.c_str(), &failed, &member,
                            {.storedNames = true, .keepExisting = !force});
  if (e == arvox::ArcError::none) return 0;
  if (e == arvox::ArcError::fileExists) {
    PrintErrorLine("pibrel extract: " + member.name +
                   ": the file exists already (--force replaces it)");
    return 1;
  }
  // The member at fault as it was typed.
  const std::string what = failed < count ? WithMethod(words[failed + 1], member) : words[0];
  return Fail(kExtractCommand, what, e);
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
    "member names upper-cased, with their folders (\"\\\" between), files\n"
    "only; a file of 60 bytes or more that is no LZH archive is one entry\n"
    "named by its path. A shorter one is refused as no LZH archive, and so\n"
    "are folders, devices and pipes. --filter TEXT reports only the members a\n"
    "selection text selects (\"*\" all of them, \"\" none). A control byte\n"
    "in a name (tab, line break, escape, CSI) is written \\xHH: one line,\n"
    "one entry.",
    RunList,
};

const Command kAddCommand{
    "add",
    "ARCHIVE FILE... [--best] [--folders]",
    "Adds files to an archive under their last path component.",
    "Each file is packed with -lh5-, or stored when that does not make it\n"
    "smaller; a member of the same name, letter case aside, is replaced.\n"
    "--folders stores a relative path with its folders (art/sky.bmp as\n"
    "art\\sky.bmp), as the editor puts back a member it wrote out into its\n"
    "folders; a full path, or one that leads up (..), still by its last part.\n"
    "--best packs smaller still (bitmaps by 2 to 7 percent) in blocks of a\n"
    "few rows, which unpack more slowly; without it, members unpack at full\n"
    "speed, as the editor's adds are packed. A\n"
    "missing ARCHIVE is created. Only regular files whose names extraction\n"
    "would write are taken. A file that is no complete LZH archive, a\n"
    "read-only archive, or one that another update holds past a few seconds\n"
    "is refused. On failure the archive is left as it was.",
    RunAdd,
};

const Command kExtractCommand{
    "extract",
    "ARCHIVE MEMBER... [--to DIR] [--force]",
    "Writes members, under their stored names, to DIR (the current directory).",
    "Names are matched without regard to letter case; each file gets the name\n"
    "as the archive stores it. An existing file is not replaced unless --force\n"
    "is given. A member in a folder (A\\B.BMP) is written to A/B.BMP in DIR,\n"
    "the folders made as needed. A name that could lead outside DIR (a drive,\n"
    "a leading separator, \"..\", an empty part) or that holds a device name\n"
    "is refused, and so are members larger than the free space in DIR. On\n"
    "failure no file or folder is written.",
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
    "Headers of levels 0 to 3 are read, and the archive of a self-extracting\n"
    "program after the program. A file that holds no member header and is\n"
    "not an empty archive (no byte, or the end mark alone) is refused as no\n"
    "LZH archive, and so are folders, devices and pipes.",
    RunTest,
};

}  // namespace cli
