#include "tests/dialog/archive_check.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "archive/archive_reader.h"
#include "arvox/archive_ops.h"
#include "tests/support/files.h"
#include "tests/support/waits.h"

namespace {

std::vector<std::string> g_names;  // the walk's context is too narrow for a pointer natively

std::uint16_t ListName(const std::uint8_t*, std::uint32_t, std::uint32_t, const char* name,
                       std::uint32_t) {
  g_names.push_back(name);
  return 0;
}

// Wine's own export: the Unix path of a Windows one.
std::string UnixPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return {};
  std::wstring wide(path.size() + 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  char* unix = unixFileName(wide.c_str());
  if (unix == nullptr) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

}  // namespace

ArchiveContents ReadArchive(const std::string& archive) {
  g_names.clear();
  archive::EnumArchive(archive.c_str(), nullptr, ListName, 0);
  testsupport::TempFolder out;
  ArchiveContents contents;
  for (const std::string& name : g_names) {
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), name.c_str(), out.path().c_str()),
              arvox::ArcError::none)
        << name;
    contents.emplace_back(name, testsupport::ReadFile(out / name));
  }
  return contents;
}

namespace {

// Runs `script` in the Unix shell and answers its exit code (-1 when it could
// not be started), with what it printed in `output`. Wine neither waits on a
// Unix program nor gives its exit code: the shell keeps the output and the
// code in files beside `beside`, the code's whole once it has its name.
int RunUnixShell(const std::string& script, const std::string& beside, std::string& output) {
  const std::string unix = UnixPath(beside);
  if (unix.empty()) {
    ADD_FAILURE() << "no Unix path for " << beside << " (not under Wine?)";
    return -1;
  }
  const std::string report = beside + ".out";
  const std::string code = beside + ".code";
  std::string commandLine = "sh -c \"(" + script + ") > '" + unix + ".out' 2>&1; echo $? > '" +
                            unix + ".part' && mv '" + unix + ".part' '" + unix + ".code'\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    ADD_FAILURE() << "the shell could not be started";
    return -1;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  testsupport::PumpUntil([&] { return testsupport::FileExists(code); },
                         "the shell's report on " + beside, nullptr, 60);
  const std::string exitCode = testsupport::ReadFile(code);
  output = testsupport::ReadFile(report);
  DeleteFileA(code.c_str());
  DeleteFileA(report.c_str());
  return exitCode.empty() ? -1 : std::atoi(exitCode.c_str());
}

}  // namespace

bool LhasaAccepts(const std::string& archive) {
  std::string text;
  const int exitCode = RunUnixShell("lhasa t '" + UnixPath(archive) + "'", archive, text);
  // lhasa passes a file it finds no member in: it must have tested each
  // member the library lists, and at least one.
  std::size_t tested = 0;
  for (std::size_t at = text.find("- Tested"); at != std::string::npos;
       at = text.find("- Tested", at + 1))
    ++tested;
  const std::size_t listed = ReadArchive(archive).size();
  EXPECT_EQ(tested, listed) << text;
  return exitCode == 0 && tested == listed && tested > 0;
}

void WriteWithJlha(const std::string& archive, const std::string& command,
                   const ArchiveContents& files) {
  testsupport::TempFolder in;
  std::string names;
  std::string folder;  // named whole, with the files listed after it
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('\\')) {
      CreateDirectoryA((in / name.substr(0, name.size() - 1)).c_str(), nullptr);
      folder = name;
    } else {
      testsupport::WriteFileBelow(in, name, bytes);
      if (!folder.empty() && name.starts_with(folder)) continue;
    }
    std::string unix = name;
    for (char& c : unix) c = c == '\\' ? '/' : c;
    names += " '" + unix + "'";
  }
  DeleteFileA(archive.c_str());
  std::string output;
  EXPECT_EQ(RunUnixShell("cd '" + UnixPath(in.path()) + "' && jlha " + command + "q '" +
                             UnixPath(archive) + "'" + names,
                         archive, output),
            0)
      << output;
}
