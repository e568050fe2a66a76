#include "tests/dialog/archive_check.h"

#include <windows.h>

#include <gtest/gtest.h>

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

bool LhasaAccepts(const std::string& archive) {
  const std::string unix = UnixPath(archive);
  if (unix.empty()) {
    ADD_FAILURE() << "no Unix path for " << archive << " (not under Wine?)";
    return false;
  }
  // Wine neither waits on a Unix program nor gives its exit code: the shell
  // keeps lhasa's report and exit code in files, the code's whole once it has
  // its name.
  const std::string report = archive + ".lhasa";
  const std::string code = archive + ".code";
  std::string commandLine = "sh -c \"lhasa t '" + unix + "' > '" + unix +
                            ".lhasa' 2>&1; echo $? > '" + unix + ".part' && mv '" + unix +
                            ".part' '" + unix + ".code'\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    ADD_FAILURE() << "the shell could not be started";
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  testsupport::PumpUntil([&] { return testsupport::FileExists(code); },
                         "lhasa's report on " + archive, nullptr, 60);
  const std::string exitCode = testsupport::ReadFile(code);
  const std::string text = testsupport::ReadFile(report);
  DeleteFileA(code.c_str());
  DeleteFileA(report.c_str());
  // lhasa passes a file it finds no member in: it must have tested each
  // member the library lists, and at least one.
  std::size_t tested = 0;
  for (std::size_t at = text.find("- Tested"); at != std::string::npos;
       at = text.find("- Tested", at + 1))
    ++tested;
  const std::size_t listed = ReadArchive(archive).size();
  EXPECT_EQ(tested, listed) << text;
  return exitCode == "0\n" && tested == listed && tested > 0;
}
