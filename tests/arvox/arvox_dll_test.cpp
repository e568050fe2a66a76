// ARVOX.DLL as the editor meets it: loaded, called by ordinal with a 90-byte
// request block, and reporting failures in a message box of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "arvox/arc_error.h"
#include "arvox/archive_ops.h"
#include "arvox/arvox_api.h"
#include "tests/arvox/test_files.h"

namespace {

using arvox::ArcError;
using arvox::ArcRequest;
using arvox_test::ReadBytes;
using arvox_test::Sample;
using arvox_test::WriteBytes;

using Request = WORD(WINAPI*)(const ArcRequest*);
using Report = WORD(WINAPI*)(WORD, const ArcRequest*);

// An export by ordinal; the detour through void(*)() says the cast is meant.
template <typename Function>
Function Entry(HMODULE module, WORD ordinal) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

ArcRequest MakeRequest(HWND owner, const char* archive, const char* member) {
  ArcRequest request;
  std::memset(&request, 0, sizeof request);
  request.blockSize = 90;
  request.ownerWindow = static_cast<std::uint16_t>(reinterpret_cast<UINT_PTR>(owner));
  request.archivePath = archive;
  request.memberName = member;
  request.value18 = 512;
  request.value40 = 1;
  return request;
}

// What the message box showed; it is closed as soon as it is active, so no
// test waits on a person.
struct SeenBox {
  std::string caption;
  std::string text;
  HWND owner = nullptr;
  int count = 0;
};
SeenBox g_seen;
HHOOK g_hook = nullptr;

LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  char buffer[1024] = {};
  const HWND box = reinterpret_cast<HWND>(wParam);
  // Message boxes are dialogs; the owner is activated again when one closes.
  if (code == HCBT_ACTIVATE && GetClassNameA(box, buffer, sizeof buffer) > 0 &&
      std::strcmp(buffer, "#32770") == 0) {
    GetWindowTextA(box, buffer, sizeof buffer);
    g_seen.caption = buffer;
    GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);  // the box's text control
    g_seen.text = buffer;
    g_seen.owner = GetWindow(box, GW_OWNER);
    ++g_seen.count;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}


class ArvoxDllTest : public arvox_test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    module_ = LoadLibraryA("ARVOX.DLL");
    ASSERT_NE(module_, nullptr);
    report_ = Entry<Report>(module_, 2);
    extract_ = Entry<Request>(module_, 11);
    add_ = Entry<Request>(module_, 12);
    delete_ = Entry<Request>(module_, 13);
    ASSERT_TRUE(report_ && extract_ && add_ && delete_);
    GetCurrentDirectoryA(MAX_PATH, previousDirectory_);
    SetCurrentDirectoryA(dir_.string().c_str());
  }
  void TearDown() override {
    SetCurrentDirectoryA(previousDirectory_);
    FreeLibrary(module_);
    TempDirTest::TearDown();
  }

  HMODULE module_ = nullptr;
  Report report_ = nullptr;
  Request extract_ = nullptr;
  Request add_ = nullptr;
  Request delete_ = nullptr;
  char previousDirectory_[MAX_PATH] = {};
};

TEST_F(ArvoxDllTest, AddExtractAndDeleteByOrdinal) {
  const std::string archive = Path("PICS.LZH");
  const std::string file = Path("Logo.bmp");
  WriteBytes(file, Sample(20000, 2));
  ArcRequest request = MakeRequest(nullptr, archive.c_str(), file.c_str());
  EXPECT_EQ(add_(&request), 0);

  EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{"LOGO.BMP"});

  // Extraction lands in the current directory under the name as listed.
  DeleteFileA(file.c_str());
  request.memberName = "LOGO.BMP";
  EXPECT_EQ(extract_(&request), 0);
  EXPECT_EQ(ReadBytes(Path("LOGO.BMP")), Sample(20000, 2));

  // Deleting by the path of a file to be added again names the member too.
  request.memberName = "C:\\ELSEWHERE\\logo.bmp";
  EXPECT_EQ(delete_(&request), 0);
  EXPECT_TRUE(arvox_test::ListedNames(archive).empty());

  // The import library binds the same entries by ordinal.
  request.memberName = "LOGO.BMP";
  EXPECT_EQ(ArcAdd(&request), 0);
  EXPECT_EQ(ArcDelete(&request), 0);
  EXPECT_EQ(ArcExtract(&request), static_cast<WORD>(ArcError::memberNotFound));
}

TEST_F(ArvoxDllTest, IncompleteRequestsAreRefused) {
  ArcRequest request = MakeRequest(nullptr, Path("A.LZH").c_str(), "X.BMP");
  request.blockSize = 80;
  EXPECT_EQ(add_(&request), static_cast<WORD>(ArcError::badRequest));
  request.blockSize = 90;
  request.memberName = nullptr;
  EXPECT_EQ(extract_(&request), static_cast<WORD>(ArcError::badRequest));
  EXPECT_EQ(delete_(nullptr), static_cast<WORD>(ArcError::badRequest));
}

TEST_F(ArvoxDllTest, ReportErrorShowsTheLibrarysWordsOwnedByTheWindow) {
  const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  const std::string archive = Path("PICS.LZH");
  ArcRequest request = MakeRequest(owner, archive.c_str(), "MISSING.BMP");
  const WORD error = extract_(&request);
  EXPECT_EQ(error, static_cast<WORD>(ArcError::archiveOpen));

  g_seen = SeenBox{};
  g_hook = SetWindowsHookExA(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_hook, nullptr);
  report_(error, &request);
  UnhookWindowsHookEx(g_hook);
  DestroyWindow(owner);

  EXPECT_EQ(g_seen.count, 1);
  EXPECT_EQ(g_seen.caption, "ARVOX");
  EXPECT_NE(g_seen.text.find(arvox::ErrorMessage(ArcError::archiveOpen)), std::string::npos)
      << g_seen.text;
  EXPECT_NE(g_seen.text.find(archive), std::string::npos);
  EXPECT_NE(g_seen.text.find("MISSING.BMP"), std::string::npos);
  EXPECT_EQ(g_seen.owner, owner);
}


// Two adds at once, a hundred times over, as the editor and pibrel may run
// them: each archive holds both members and passes the test, or one add is
// refused as "in use" and the archive holds the other.
TEST_F(ArvoxDllTest, TwoAddsAtOnceLoseNothing) {
  const std::string first = Path("FIRST.BMP");
  const std::string second = Path("SECOND.BMP");
  WriteBytes(first, Sample(30000, 2, 1));
  WriteBytes(second, Sample(30000, 1, 2));
  const std::string archive = Path("PICS.LZH");
  for (int round = 0; round < 100; ++round) {
    DeleteFileA(archive.c_str());
    if (round % 2 == 1) {  // half of them on an archive that exists
      ArcRequest seed = MakeRequest(nullptr, archive.c_str(), first.c_str());
      ASSERT_EQ(add_(&seed), 0);
    }
    WORD results[2] = {};
    const std::string* files[2] = {&first, &second};
    std::vector<std::thread> adds;
    for (int i = 0; i < 2; ++i) {
      adds.emplace_back([&, i] {
        ArcRequest request = MakeRequest(nullptr, archive.c_str(), files[i]->c_str());
        results[i] = add_(&request);
      });
    }
    for (std::thread& add : adds) add.join();
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) {
      if (results[i] == 0) {
        expected.push_back(i == 0 ? "FIRST.BMP" : "SECOND.BMP");
      } else {
        EXPECT_EQ(results[i], static_cast<WORD>(ArcError::archiveInUse)) << round;
      }
    }
    ASSERT_FALSE(expected.empty()) << round;
    std::vector<std::string> listed = arvox_test::ListedNames(archive);
    if (round % 2 == 1 && results[0] != 0) expected.insert(expected.begin(), "FIRST.BMP");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected) << round;
    EXPECT_EQ(arvox::TestArchive(archive.c_str(), nullptr), ArcError::none) << round;
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"FIRST.BMP", "PICS.LZH", "SECOND.BMP"}));
}

TEST_F(ArvoxDllTest, RefusedChangesLeaveTheFileAsItWas) {
  const std::string file = Path("LOGO.BMP");
  WriteBytes(file, Sample(1000, 2));
  // An icon starts with the 0 byte that ends an archive.
  const std::string icon = Path("PICTURE.ICO");
  const arvox_test::Bytes iconBytes = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0};
  WriteBytes(icon, iconBytes);
  ArcRequest request = MakeRequest(nullptr, icon.c_str(), file.c_str());
  EXPECT_EQ(add_(&request), static_cast<WORD>(ArcError::notLzhArchive));
  EXPECT_EQ(ReadBytes(icon), iconBytes);

  const std::string archive = Path("PICS.LZH");
  request.archivePath = archive.c_str();
  ASSERT_EQ(add_(&request), 0);
  const arvox_test::Bytes before = ReadBytes(archive);
  ASSERT_TRUE(SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(add_(&request), static_cast<WORD>(ArcError::readOnly));
  request.memberName = "LOGO.BMP";
  EXPECT_EQ(delete_(&request), static_cast<WORD>(ArcError::readOnly));
  EXPECT_EQ(ReadBytes(archive), before);
  SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"LOGO.BMP", "PICS.LZH", "PICTURE.ICO"}));
}

TEST_F(ArvoxDllTest, ExtractRefusesDeviceNamesAndMembersThatDoNotFit) {
  const std::string archive = Path("BAD.LZH");
  // COM and LPT with the superscript digits of code page 1252, the consoles.
  for (const char* name : {"COM\xB9", "com\xB2.bmp", "LPT\xB3.TXT", "CONIN$", "conout$.bmp"}) {
    WriteBytes(archive, arvox_test::OneMemberArchive(name, 0));
    ArcRequest request = MakeRequest(nullptr, archive.c_str(), name);
    EXPECT_EQ(extract_(&request), static_cast<WORD>(ArcError::unsafeName)) << name;
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{"BAD.LZH"});

  const std::string small = arvox_test::TestDisk("ARVOX_SMALL_DISK");
  if (small.empty()) GTEST_SKIP() << "needs small_disk.sh with mounts";
  WriteBytes(archive, arvox_test::OneMemberArchive("BIG.BIN", 0xFFFFFFFFu, Sample(1000, 0)));
  ASSERT_TRUE(SetCurrentDirectoryA(small.c_str()));
  ArcRequest request = MakeRequest(nullptr, archive.c_str(), "BIG.BIN");
  EXPECT_EQ(extract_(&request), static_cast<WORD>(ArcError::notEnoughSpace));
  SetCurrentDirectoryA(dir_.string().c_str());
  EXPECT_TRUE(std::filesystem::is_empty(small));
}


// A lock file that nobody holds, as a process that died leaves it, is taken
// over; a file of that name that is no lock file (not empty) stays, and the
// archive with it.
// The access list of the archive, as the system reports it.
std::string AccessListOf(const std::string& path) {
  std::vector<char> descriptor(4096);
  DWORD needed = 0;
  if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(),
                        static_cast<DWORD>(descriptor.size()), &needed)) {
    return "";
  }
  return std::string(descriptor.data(), GetSecurityDescriptorLength(descriptor.data()));
}

// An archive that only its owner may open stays so through updates (under
// Wine this is the file's mode; pibrel_archive_test checks it from Linux).
TEST_F(ArvoxDllTest, UpdatesKeepTheArchivesAccessListAndAttributes) {
  const std::string first = Path("FIRST.BMP");
  const std::string second = Path("SECOND.BMP");
  WriteBytes(first, Sample(1000, 2, 1));
  WriteBytes(second, Sample(1000, 1, 2));
  const std::string archive = Path("PICS.LZH");
  ArcRequest request = MakeRequest(nullptr, archive.c_str(), first.c_str());
  ASSERT_EQ(add_(&request), 0);
  // Its owner alone: an access list of one entry.
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  std::vector<char> user(256);
  DWORD length = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()),
                                  &length));
  CloseHandle(token);
  const PSID owner = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  std::vector<char> list(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(owner));
  const auto acl = reinterpret_cast<PACL>(list.data());
  ASSERT_TRUE(InitializeAcl(acl, static_cast<DWORD>(list.size()), ACL_REVISION));
  ASSERT_TRUE(AddAccessAllowedAce(acl, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE,
                                  owner));
  SECURITY_DESCRIPTOR descriptor;
  ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE));
  ASSERT_TRUE(SetFileSecurityA(archive.c_str(), DACL_SECURITY_INFORMATION, &descriptor));
  ASSERT_TRUE(SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::string before = AccessListOf(archive);
  ASSERT_FALSE(before.empty());

  request = MakeRequest(nullptr, archive.c_str(), second.c_str());
  EXPECT_EQ(add_(&request), 0);
  EXPECT_EQ(AccessListOf(archive), before);
  request = MakeRequest(nullptr, archive.c_str(), "FIRST.BMP");
  EXPECT_EQ(delete_(&request), 0);
  EXPECT_EQ(AccessListOf(archive), before);
  EXPECT_NE(GetFileAttributesA(archive.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{"SECOND.BMP"});
}

// No file beside the archive locks it: what lies at ARCHIVE.~lock, as an
// earlier version left it or as someone planted it, blocks nothing and stays.
TEST_F(ArvoxDllTest, NoFileBesideTheArchiveBlocksItAndForeignFilesStay) {
  const std::string file = Path("LOGO.BMP");
  WriteBytes(file, Sample(1000, 2));
  const std::string archive = Path("PICS.LZH");
  const std::string lock = archive + ".~lock";
  for (const arvox_test::Bytes& planted : {arvox_test::Bytes{}, arvox_test::Bytes{'m', 'i', 'n', 'e'}}) {
    WriteBytes(lock, planted);
    ArcRequest request = MakeRequest(nullptr, archive.c_str(), file.c_str());
    EXPECT_EQ(add_(&request), 0);
    EXPECT_EQ(ReadBytes(lock), planted);
  }
  EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{"LOGO.BMP"});
}

// What a caller's box function was shown.
std::vector<std::string> g_shown;

int WINAPI RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  g_shown.push_back(std::string(caption) + "|" + text + "|" + std::to_string(type));
  return IDOK;
}

TEST_F(ArvoxDllTest, ACallersBoxFunctionShowsTheReportUntilItIsPutBack) {
  using SetBox = ArcMessageBox(WINAPI*)(ArcMessageBox);
  const auto setBox = Entry<SetBox>(module_, 3);
  ASSERT_NE(setBox, nullptr);
  ArcRequest request = MakeRequest(nullptr, "C:\\PICS.LZH", "LOGO.BMP");
  g_shown.clear();
  EXPECT_EQ(setBox(RecordBox), nullptr);
  report_(static_cast<WORD>(ArcError::memberNotFound), &request);
  EXPECT_EQ(setBox(nullptr), &RecordBox);
  EXPECT_EQ(setBox(nullptr), nullptr);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0], std::string("ARVOX|") + arvox::ErrorMessage(ArcError::memberNotFound) +
                            "\n\nArchive: C:\\PICS.LZH\nFile: LOGO.BMP|" +
                            std::to_string(MB_OK | MB_ICONSTOP));
}

// An archive as another packer could leave it: a folder entry before the
// files, which the editor's form does not hold.
arvox_test::Bytes WithFolderEntry(const arvox_test::Bytes& archive) {
  arvox::LzhHeader folder;
  std::memcpy(folder.method, "-lhd-", 6);
  folder.nameLength = 4;
  std::memcpy(folder.name, "DIR\\", 4);
  arvox_test::Bytes bytes(arvox::kMaxHeaderLength);
  bytes.resize(arvox::WriteLzhHeader(folder, bytes.data()));
  bytes.insert(bytes.end(), archive.begin(), archive.end());
  return bytes;
}

TEST_F(ArvoxDllTest, ConvertByOrdinal14RewritesAnotherPackersArchive) {
  const auto convert = Entry<ArcConvertEntry>(module_, kArcConvertOrdinal);
  ASSERT_NE(convert, nullptr);
  const std::string archive = Path("PICS.LZH");
  const std::string file = Path("Logo.bmp");
  WriteBytes(file, Sample(20000, 2));
  ArcRequest request = MakeRequest(nullptr, archive.c_str(), file.c_str());
  ASSERT_EQ(add_(&request), 0);
  const arvox_test::Bytes editors = ReadBytes(archive);
  WriteBytes(archive, WithFolderEntry(editors));
  // Changes are refused with error 5 until the archive is converted.
  request.memberName = "LOGO.BMP";
  EXPECT_EQ(delete_(&request), static_cast<WORD>(ArcError::headerLevel));

  char atFault[144] = "x";
  request.memberName = nullptr;  // not read
  EXPECT_EQ(convert(&request, atFault, sizeof atFault), 0);
  EXPECT_STREQ(atFault, "");
  EXPECT_EQ(ReadBytes(archive), editors);
  EXPECT_EQ(convert(&request, nullptr, 0), 0);

  // A name the editor's list cannot show whole, which only another packer
  // writes, is named; a name that does not fit the caller's area is left out
  // rather than cut.
  const std::string longName = std::string(39, 'L') + ".BMP";
  arvox_test::Bytes foreign = WithFolderEntry(editors);
  foreign.pop_back();  // the end mark, which the next member brings
  const arvox_test::Bytes longMember = arvox_test::OneMemberArchive(longName, 0);
  foreign.insert(foreign.end(), longMember.begin(), longMember.end());
  WriteBytes(archive, foreign);
  EXPECT_EQ(convert(&request, atFault, sizeof atFault),
            static_cast<WORD>(ArcError::nameNotListed));
  EXPECT_EQ(atFault, longName);
  char small[8] = "x";
  EXPECT_EQ(convert(&request, small, sizeof small), static_cast<WORD>(ArcError::nameNotListed));
  EXPECT_STREQ(small, "");
  EXPECT_EQ(ReadBytes(archive), foreign);

  ArcRequest incomplete = request;
  incomplete.blockSize = 80;
  EXPECT_EQ(convert(&incomplete, atFault, sizeof atFault),
            static_cast<WORD>(ArcError::badRequest));
  EXPECT_EQ(convert(nullptr, atFault, sizeof atFault), static_cast<WORD>(ArcError::badRequest));
}

TEST_F(ArvoxDllTest, TheReportOfAMethodNotReadNamesTheMethod) {
  using SetBox = ArcMessageBox(WINAPI*)(ArcMessageBox);
  const auto setBox = Entry<SetBox>(module_, 3);
  ASSERT_NE(setBox, nullptr);
  const std::string archive = Path("OLD.LZH");
  WriteBytes(archive, arvox_test::OneMemberArchive("LOGO.BMP", 0, {}, "-lh3-"));
  ArcRequest request = MakeRequest(nullptr, archive.c_str(), "logo.bmp");
  const WORD error = extract_(&request);
  EXPECT_EQ(error, static_cast<WORD>(ArcError::methodUnsupported));
  g_shown.clear();
  setBox(RecordBox);
  report_(error, &request);
  setBox(nullptr);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0], std::string("ARVOX|") + arvox::ErrorMessage(ArcError::methodUnsupported) +
                            "\n\nArchive: " + archive + "\nFile: logo.bmp\nMethod: -lh3-|" +
                            std::to_string(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(Listing(), std::vector<std::string>{"OLD.LZH"});
}

}  // namespace
