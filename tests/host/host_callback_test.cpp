#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arvox/os_files.h"
#include "arvox/replacing_file.h"
#include "host/host_ids.h"
#include "host/host_session.h"
#include "host/macro_editor.h"
#include "tests/support/modal_script.h"
#include "tests/host/host_test_support.h"

namespace pbhost {
namespace {

using hosttest::FileExists;
using hosttest::ReadFile;
using hosttest::WriteFile;

class HostCallbackTest : public testing::Test {
 protected:
  void SetUp() override {
    session.folders = FoldersOf(folder.path());
    CreateDirectoryA(session.folders.baggage.c_str(), nullptr);
    session.project = &project;
    session.mainWindow = CreateWindowA("STATIC", "host main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    SetHostSession(&session);
  }
  void TearDown() override {
    SetHostSession(nullptr);
    DestroyWindow(session.mainWindow);
  }

  LONG Call(WORD command, void* buffer, LONG argument) {
    return AnswerHostCommand(command, buffer, argument);
  }

  // The listing as the editor takes it: one FIRST, then NEXT with each answer.
  std::vector<std::string> List() {
    std::vector<std::string> names;
    char area[kHostPathSize];
    LONG cookie = Call(HOST_BAGGAGE_FIRST, area, 0);
    while (cookie != 0 && names.size() < 100) {
      names.push_back(area);
      cookie = Call(HOST_BAGGAGE_NEXT, area, cookie);
    }
    return names;
  }

  std::string PathOf(const char* name) {
    char area[kHostPathSize] = "untouched";
    Call(HOST_BAGGAGE_PATH, area, static_cast<LONG>(reinterpret_cast<LONG_PTR>(name)));
    return area;
  }

  LONG Add(const std::string& path) {
    std::string buffer = path;
    return Call(HOST_BAGGAGE_ADD, buffer.data(), kHostPathSize);
  }

  LONG Remove(const std::string& name) {
    std::string buffer = name;
    return Call(HOST_BAGGAGE_REMOVE, buffer.data(), 0);
  }

  std::string InBaggage(const std::string& name) { return session.folders.baggage + "\\" + name; }
  std::string InRemoved(const std::string& name) { return session.folders.removed + "\\" + name; }

  hosttest::TempFolder folder;
  hosttest::TempFolder outside;
  Project project;
  HostSession session;
};

using Names = std::vector<std::string>;

TEST_F(HostCallbackTest, EmptyBaggageListsNothing) {
  char area[kHostPathSize] = "";
  EXPECT_EQ(Call(HOST_BAGGAGE_FIRST, area, 0), 0);
}

TEST_F(HostCallbackTest, ListingIsStableAndEachCookieLeadsOn) {
  for (const char* name : {"b.lzh", "C.JPG", "A.LZH"}) WriteFile(InBaggage(name), name);
  CreateDirectoryA(InBaggage("SUBFOLDER").c_str(), nullptr);
  EXPECT_EQ(List(), (Names{"A.LZH", "b.lzh", "C.JPG"}));
  EXPECT_EQ(List(), (Names{"A.LZH", "b.lzh", "C.JPG"}));

  char area[kHostPathSize];
  LONG first = Call(HOST_BAGGAGE_FIRST, area, 0);
  ASSERT_NE(first, 0);
  LONG second = Call(HOST_BAGGAGE_NEXT, area, first);
  EXPECT_STREQ(area, "b.lzh");
  // The same cookie again gives the same next name.
  EXPECT_EQ(Call(HOST_BAGGAGE_NEXT, area, first), second);
  EXPECT_STREQ(area, "b.lzh");
  for (LONG stale : {0L, -1L, 99L}) EXPECT_EQ(Call(HOST_BAGGAGE_NEXT, area, stale), 0) << stale;
}

// An archive update's new file, while written or left by an update that
// died, is no baggage; an author's file of such a name is.
TEST_F(HostCallbackTest, ListingLeavesOutUnfinishedNewFiles) {
  WriteFile(InBaggage("PICS.LZH"), "archive");
  arvox::ReplacingFile writing;
  ASSERT_EQ(writing.Begin(InBaggage("PICS.LZH"), false), arvox::ArcError::none);
  std::FILE* left = arvox::CreateNewFile(InBaggage("PICS.LZH.~2").c_str(), nullptr);
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(arvox::MarkUnfinished(left));
  std::fclose(left);  // as a process that died leaves it
  WriteFile(InBaggage("LOGO.BMP.~1"), "mine");
  EXPECT_EQ(List(), (Names{"LOGO.BMP.~1", "PICS.LZH"}));
}

TEST_F(HostCallbackTest, AddCopiesTheFileAndReplacesOnlyWithTheWholeCopy) {
  WriteFile(outside / "PICS.LZH", "new archive");
  WriteFile(InBaggage("PICS.LZH"), "old");
  Add(outside / "PICS.LZH");
  EXPECT_EQ(ReadFile(InBaggage("PICS.LZH")), "new archive");
  EXPECT_EQ(ReadFile(outside / "PICS.LZH"), "new archive");

  WriteFile(outside / "Photo.jpg", "jpeg");
  EXPECT_EQ(Add(outside / "Photo.jpg"), 1);
  EXPECT_EQ(List(), (Names{"Photo.jpg", "PICS.LZH"}));
  // No temporary copy is left behind.
  EXPECT_EQ(hosttest::CountFiles(folder / "*.tmp"), 0);
}

TEST_F(HostCallbackTest, AddOfTheFileAlreadyInBaggageKeepsIt) {
  WriteFile(InBaggage("SAME.LZH"), "kept");
  Add(InBaggage("SAME.LZH"));
  EXPECT_EQ(ReadFile(InBaggage("SAME.LZH")), "kept");
  EXPECT_EQ(List(), (Names{"SAME.LZH"}));
}

TEST_F(HostCallbackTest, AFileNotYetThereIsListedAndCreatedLaterInBaggage) {
  WriteFile(InBaggage("OLD.LZH"), "x");
  Add(outside / "NEW.LZH");
  EXPECT_EQ(List(), (Names{"NEW.LZH", "OLD.LZH"}));
  EXPECT_EQ(project.pending, (Names{"NEW.LZH"}));
  EXPECT_EQ(PathOf("NEW.LZH"), InBaggage("NEW.LZH"));
  EXPECT_FALSE(FileExists(outside / "NEW.LZH"));

  // The editor's next write creates it where the path pointed.
  WriteFile(PathOf("NEW.LZH"), std::string(1, '\0'));
  EXPECT_EQ(List(), (Names{"NEW.LZH", "OLD.LZH"}));
  EXPECT_TRUE(PrunePending(session.folders, project.pending));
  EXPECT_TRUE(project.pending.empty());
  EXPECT_EQ(List(), (Names{"NEW.LZH", "OLD.LZH"}));
}

TEST_F(HostCallbackTest, RemoveMovesTheFileAsideUnderAFreeName) {
  WriteFile(InBaggage("A.LZH"), "first");
  WriteFile(InBaggage("B.LZH"), "b");
  Remove("A.LZH");
  EXPECT_EQ(List(), (Names{"B.LZH"}));
  EXPECT_EQ(ReadFile(InRemoved("A.LZH")), "first");

  WriteFile(outside / "A.LZH", "second");
  Add(outside / "A.LZH");
  EXPECT_EQ(List(), (Names{"A.LZH", "B.LZH"}));
  Remove("a.lzh");
  EXPECT_EQ(List(), (Names{"B.LZH"}));
  EXPECT_EQ(ReadFile(InRemoved("A.LZH")), "first");
  EXPECT_EQ(ReadFile(InRemoved("a~2.lzh")), "second");
}

TEST_F(HostCallbackTest, RemoveOfAPendingNameForgetsIt) {
  Add(outside / "LATER.LZH");
  Remove("LATER.LZH");
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(project.pending.empty());
}

TEST_F(HostCallbackTest, PathFillsTheFullPathWithinItsArea) {
  WriteFile(InBaggage("A.LZH"), "a");
  char area[kHostPathSize + 16];
  std::memset(area, 0x55, sizeof area);
  Call(HOST_BAGGAGE_PATH, area, static_cast<LONG>(reinterpret_cast<LONG_PTR>("A.LZH")));
  EXPECT_EQ(std::string(area), InBaggage("A.LZH"));
  EXPECT_EQ(ReadFile(area), "a");
  for (std::size_t i = kHostPathSize; i < sizeof area; ++i) EXPECT_EQ(area[i], 0x55);
}

TEST_F(HostCallbackTest, NamesThatLeaveTheBaggageAreRefused) {
  WriteFile(folder / "project.txt", "keep");
  std::string longName(140, 'N');
  for (const char* name : {"..", ".", "..\\project.txt", "../project.txt", "C:project.txt", "",
                           longName.c_str()}) {
    EXPECT_EQ(PathOf(name), "") << name;
    Remove(name);
  }
  EXPECT_EQ(ReadFile(folder / "project.txt"), "keep");
  EXPECT_FALSE(FileExists(session.folders.removed));

  char unterminated[kHostPathSize];
  std::memset(unterminated, 'A', sizeof unterminated);
  EXPECT_EQ(PathOf(unterminated), "");
}

TEST_F(HostCallbackTest, ParentWindowIsTheMainWindow) {
  EXPECT_EQ(Call(HOST_PARENT_WINDOW, nullptr, 0),
            static_cast<LONG>(reinterpret_cast<LONG_PTR>(session.mainWindow)));
}

struct LimitCase {
  WORD maxLength;
  WORD areaSize;
  WORD limit;
};

TEST(MacroLimit, FollowsTheBlockWithinTheArea) {
  const LimitCase cases[] = {
      {186, 256, 186},
      {255, 256, 255},
      {256, 256, 0},
      {static_cast<WORD>(60 - 70), 60, 0},  // a buffer below the editor's margin
      {0, 256, 0},
  };
  for (const LimitCase& c : cases) {
    MacroEditorBlock block{8, c.maxLength, nullptr};
    EXPECT_EQ(MacroLimit(block, c.areaSize), c.limit) << c.maxLength << " " << c.areaSize;
  }
}

// The macro editor, opened through the callback with the editor's block.
class MacroEditorTest : public HostCallbackTest {
 protected:
  LONG Open(const std::string& current, WORD bufferSize) {
    project.bufferSize = bufferSize;
    area.assign(bufferSize, '\0');
    std::memcpy(area.data(), current.data(), current.size());
    MacroEditorBlock block{8, static_cast<WORD>(bufferSize - 70), area.data()};
    return Call(HOST_MACRO_EDITOR, &block, 0);
  }
  std::string Text() const { return area.data(); }

  std::vector<char> area;
  ModalScript script;
};

TEST_F(MacroEditorTest, OkPutsTheNewTextIntoTheArea) {
  LRESULT limit = 0;
  std::string shown;
  HWND owner = nullptr;
  script.When("Macro Editor", [&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDE_MACRO_TEXT);
    limit = SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
    char text[256] = "";
    GetWindowTextA(edit, text, sizeof text);
    shown = text;
    owner = GetWindow(dialog, GW_OWNER);
    SetWindowTextA(edit, "JumpId(`a.hlp',`x')");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(Open("Old()", 256), 1);
  EXPECT_EQ(Text(), "JumpId(`a.hlp',`x')");
  EXPECT_EQ(shown, "Old()");
  EXPECT_EQ(limit, 186);
  EXPECT_NE(owner, nullptr);
}

TEST_F(MacroEditorTest, CancelLeavesTheAreaAlone) {
  script.When("Macro Editor", [](HWND dialog) {
    SetDlgItemTextA(dialog, IDE_MACRO_TEXT, "Changed()");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(Open("Old()", 256), 0);
  EXPECT_EQ(Text(), "Old()");
}

TEST_F(MacroEditorTest, OkIsRefusedWhileTheTextIsLongerThanTheMaximum) {
  // A buffer of 80 bytes allows 10 characters; the stored macro has 12.
  bool stayedOpen = false;
  script.When("Macro Editor", [&](HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    stayedOpen = IsWindowVisible(dialog);
    SetDlgItemTextA(dialog, IDE_MACRO_TEXT, "Short()");
  });
  script.When("Macro Editor", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
  EXPECT_EQ(Open("TwelveChars!", 80), 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Text(), "Short()");
}

TEST_F(MacroEditorTest, AMalformedBlockOpensNothing) {
  std::vector<char> text(256, '\0');
  MacroEditorBlock wrongSize{6, 186, text.data()};
  EXPECT_EQ(Call(HOST_MACRO_EDITOR, &wrongSize, 0), 0);
  MacroEditorBlock noText{8, 186, nullptr};
  EXPECT_EQ(Call(HOST_MACRO_EDITOR, &noText, 0), 0);
  EXPECT_EQ(Call(HOST_MACRO_EDITOR, nullptr, 0), 0);
}

}  // namespace
}  // namespace pbhost
