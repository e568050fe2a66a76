// ARVOX.DLL as the editor meets it: loaded, called by ordinal with a 90-byte
// request block, and reporting failures in a message box of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "arvox/arc_error.h"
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

}  // namespace
