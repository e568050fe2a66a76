// The outside editor's launch and wait, on the real dialog 1001, with the
// shell and the fallback programs scripted and a stand-in editor as the
// program that runs.
#include "dialog/outside_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/messages.h"
#include "dialog/ui_seam.h"
#include "tests/dialog/launch_script.h"
#include "tests/dialog/stand_in_editor.h"
#include "tests/dialog/test_dialog.h"
#include "tests/support/files.h"
#include "tests/support/modal_script.h"
#include "tests/support/ui_script.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The notice as a test saw it while the dialog waited.
struct SeenNotice {
  bool seen = false;
  bool dialogEnabled = true;
  std::string className;
  RECT area = {};
  bool doneButton = false;
};

class OutsideEditorTest : public ::testing::Test {
 protected:
  // Calls RunEditorAndWait on the file and notes the notice as it first shows.
  void RunAndWatch(const std::string& file) {
    const std::string text = LoadText(IDS_EDITOR_WAITING);
    script_.When(text, [this](HWND notice) { Note(notice); });
    RunEditorAndWait(dialog_.window, file.c_str());
  }

  void Note(HWND notice) {
    char name[32] = {};
    GetClassNameA(notice, name, sizeof name);
    seen_ = {true,
             IsWindowEnabled(dialog_.window) != FALSE,
             name,
             {},
             GetDlgItem(notice, IDOK) != nullptr};
    GetWindowRect(notice, &seen_.area);
  }

  static bool NoticeLeft() {
    return FindWindowA("Static", LoadText(IDS_EDITOR_WAITING)) ||
           FindWindowA("Static", LoadText(IDS_EDITOR_HANDED_ON));
  }

  // The dialog as the call left it: enabled and without its notice.
  void ExpectUnlocked() {
    EXPECT_TRUE(IsWindowEnabled(dialog_.window));
    EXPECT_FALSE(NoticeLeft());
  }

  testsupport::TempFolder folder_;
  UiScript ui_;
  LaunchScript launch_;
  TestDialog dialog_;
  ModalScript script_;
  SeenNotice seen_;
};

struct FallbackCase {
  const char* file;
  const char* commandLine;
  // What the author is told when that program is not there either.
  const char* name;
  const char* kind;
  const char* program;
};

const FallbackCase kFallbackCases[] = {
    {"C:\\PICS\\HOTSPOT.seg", "PUSH \"C:\\PICS\\HOTSPOT.seg\"", "HOTSPOT.seg", ".SEG", "PUSH"},
    {"PLAN.Shg", "PUSH \"PLAN.Shg\"", "PLAN.Shg", ".SHG", "PUSH"},
    {"LOGO.Bmp", "PBRUSH \"LOGO.Bmp\"", "LOGO.Bmp", ".BMP", "PBRUSH"},
    {"PHOTO.JPG", "NOTEPAD \"PHOTO.JPG\"", "PHOTO.JPG", ".JPG", "NOTEPAD"},
    {"COLOURS.PAL", "NOTEPAD \"COLOURS.PAL\"", "COLOURS.PAL", ".PAL", "NOTEPAD"},
    {"MAP.SHG.OLD", "NOTEPAD \"MAP.SHG.OLD\"", "MAP.SHG.OLD", ".OLD", "NOTEPAD"},
    {"README", "NOTEPAD \"README\"", "README", "these", "NOTEPAD"},
    // The extension is the name's, not a folder's.
    {"C:\\SCANS.BMP\\README", "NOTEPAD \"C:\\SCANS.BMP\\README\"", "README", "these", "NOTEPAD"},
};

std::string NoProgramText(const FallbackCase& c) {
  return std::string("No program opens \"") + c.name + "\": none is associated with " + c.kind +
         " files, and " + c.program + " could not be started.\nAssociate a program with " +
         c.kind + " files, or put " + c.program + " on the path, and choose Edit/View again.";
}

TEST_F(OutsideEditorTest, WithoutAnAssociationTheFallbackOfTheKindGetsTheFileQuoted) {
  for (const FallbackCase& c : kFallbackCases) {
    SCOPED_TRACE(c.file);
    launch_.shellCalls.clear();
    launch_.commandLines.clear();
    const std::size_t callsBefore = ui_.Calls().size();
    RunEditorAndWait(dialog_.window, c.file);
    ASSERT_EQ(launch_.shellCalls.size(), 1u);
    EXPECT_EQ(launch_.shellCalls[0].owner, dialog_.window);
    EXPECT_EQ(launch_.shellCalls[0].verb, "open");
    EXPECT_EQ(launch_.shellCalls[0].file, c.file);
    EXPECT_EQ(launch_.shellCalls[0].show, SW_SHOW);
    EXPECT_EQ(launch_.commandLines, std::vector<std::string>{c.commandLine});
    ExpectUnlocked();
    // Nothing could be started: the author is told which kind found no
    // program, once the dialog is unlocked again.
    ASSERT_EQ(ui_.Calls().size(), callsBefore + 1);
    const UiCall& told = ui_.Calls().back();
    EXPECT_EQ(told.function, "MessageBox");
    EXPECT_EQ(told.owner, dialog_.window);
    EXPECT_EQ(told.caption, "Pibrel");
    EXPECT_EQ(told.kind, static_cast<UINT>(MB_OK));
    EXPECT_EQ(told.text, NoProgramText(c));
  }
}

TEST_F(OutsideEditorTest, ACommandLineThatWouldNotFitIsNotRun) {
  // "NOTEPAD ", two quotes and the name: 143 characters fit, 144 do not.
  const std::string fits = "C:\\" + std::string(126, 'A') + ".TXT";
  const std::string tooLong = "C:\\" + std::string(127, 'A') + ".TXT";
  RunEditorAndWait(dialog_.window, fits.c_str());
  RunEditorAndWait(dialog_.window, tooLong.c_str());
  EXPECT_EQ(launch_.commandLines, std::vector<std::string>{"NOTEPAD \"" + fits + "\""});
  ExpectUnlocked();
  // Only the program that was tried and missing is reported.
  EXPECT_EQ(ui_.MessageTexts().size(), 1u);
}

TEST_F(OutsideEditorTest, TheFallbackProgramIsWaitedOnAndGetsANameWithBlanksAsOneArgument) {
  const std::string file = folder_ / "MY LOGO.BMP";
  WriteFile(file, "BM");
  launch_.fallbackRuns = "change";
  RunAndWatch(file);
  EXPECT_EQ(ReadFile(file), std::string("BM") + kStandInEdit);
  EXPECT_TRUE(seen_.seen);
  EXPECT_FALSE(seen_.doneButton);
  ExpectUnlocked();
}

struct ShellCase {
  UINT answer;
  bool fallbackAsked;
  bool waited;
};

// 31: no association, the fallback runs; 32 is neither retried nor waited on;
// 33 and above name a started program, which is waited on.
const ShellCase kShellCases[] = {{31, true, false}, {32, false, false}, {33, false, true}};

TEST_F(OutsideEditorTest, TheShellsAnswerDecidesFallbackAndWait) {
  for (const ShellCase& c : kShellCases) {
    SCOPED_TRACE(c.answer);
    const std::string file = folder_ / "PICTURE.JPG";
    WriteFile(file, "J");
    launch_.commandLines.clear();
    launch_.shellAnswer = c.answer;
    launch_.shellRuns = "change";
    RunEditorAndWait(dialog_.window, file.c_str());
    EXPECT_EQ(launch_.commandLines.size(), c.fallbackAsked ? 1u : 0u);
    EXPECT_EQ(ReadFile(file), c.waited ? std::string("J") + kStandInEdit : "J");
    ExpectUnlocked();
  }
}

TEST_F(OutsideEditorTest, WhileTheProgramRunsTheDialogIsDisabledUnderACentredNotice) {
  // The notice keeps its size and the dialog's centre also partly off the screen.
  SetWindowPos(dialog_.window, nullptr, -301, -77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const std::string file = folder_ / "PICTURE.JPG";
  WriteFile(file, "J");
  launch_.shellAnswer = 42;
  launch_.shellRuns = "change";
  RunAndWatch(file);

  ASSERT_TRUE(seen_.seen);
  EXPECT_FALSE(seen_.dialogEnabled);
  EXPECT_STREQ(seen_.className.c_str(), "Static");
  EXPECT_EQ(seen_.area.right - seen_.area.left, 240);
  EXPECT_EQ(seen_.area.bottom - seen_.area.top, 50);
  RECT dialogArea;
  GetWindowRect(dialog_.window, &dialogArea);
  EXPECT_EQ(seen_.area.left, (dialogArea.left + dialogArea.right) / 2 - 120);
  EXPECT_EQ(seen_.area.top, (dialogArea.top + dialogArea.bottom) / 2 - 25);
  ExpectUnlocked();
}

// A started program that ends at once, and a start that names no program:
// either way the file went elsewhere, and the notice says so and waits for
// "Done".
const char* const kHandOffs[] = {"quit", ""};

TEST_F(OutsideEditorTest, AProgramThatHandsTheFileOnLeavesTheDialogLockedUntilDone) {
  for (const char* runs : kHandOffs) {
    SCOPED_TRACE(runs);
    const std::string text = LoadText(IDS_EDITOR_HANDED_ON);
    bool lockedAtDone = false;
    launch_.shellAnswer = 42;
    launch_.shellRuns = runs;
    script_.When(
        text,
        [&](HWND notice) {
          lockedAtDone = !IsWindowEnabled(dialog_.window);
          Click(notice, IDOK);
        },
        [](HWND notice) { return GetDlgItem(notice, IDOK) != nullptr; });
    RunEditorAndWait(dialog_.window, (folder_ / "PICTURE.JPG").c_str());
    EXPECT_TRUE(script_.Done());
    EXPECT_TRUE(lockedAtDone);
    ExpectUnlocked();
  }
}

// The program's window takes the activation, and with it this thread's
// keyboard focus: another process's window in the foreground leaves the
// thread no active window, as SetActiveWindow(nullptr) does. When it closed,
// the author's keys (Escape, Tab, Alt and a letter) reached nothing until a
// click: the control that had the focus now gets it back.
TEST_F(OutsideEditorTest, TheControlThatHadTheFocusGetsItBack) {
  HWND macro = GetDlgItem(dialog_.window, IDE_MACRO);
  SetFocus(macro);
  ASSERT_EQ(GetFocus(), macro);
  launch_.shellAnswer = 42;
  launch_.shellRuns = "change";
  script_.When(LoadText(IDS_EDITOR_WAITING), [](HWND) { SetActiveWindow(nullptr); });
  RunEditorAndWait(dialog_.window, (folder_ / "PICTURE.JPG").c_str());
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(GetFocus(), macro);
  ExpectUnlocked();
}

TEST_F(OutsideEditorTest, EnterPressesDone) {
  const std::string text = LoadText(IDS_EDITOR_HANDED_ON);
  launch_.shellAnswer = 42;
  launch_.shellRuns = "quit";
  bool focused = false;
  DWORD pressedAt = 0;
  bool enterIgnored = false;
  script_.When(
      text,
      [&](HWND notice) {
        HWND done = GetDlgItem(notice, IDOK);
        focused = GetFocus() == done;
        // The key as Windows queues it for the window with the focus.
        PostMessageA(done, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(done, WM_KEYUP, VK_RETURN, 0xC01C0001);
        pressedAt = GetTickCount();
      },
      [](HWND notice) { return GetDlgItem(notice, IDOK) != nullptr; });
  // Ends the wait of a notice that ignored the key, so the failure is told.
  script_.When(
      text,
      [&](HWND notice) {
        enterIgnored = true;
        Click(notice, IDOK);
      },
      [&](HWND) { return GetTickCount() - pressedAt > 5000; });
  RunEditorAndWait(dialog_.window, (folder_ / "PICTURE.JPG").c_str());
  EXPECT_TRUE(focused);
  EXPECT_FALSE(enterIgnored);
  ExpectUnlocked();
}

// The association of an extension of the test's own with the stand-in, in
// the Wine prefix's registry for the length of a test.
class StandInAssociation {
 public:
  StandInAssociation() {
    const std::string command = StandInPrefix("change") + "\"%1\"";
    SetDefault(".pbredtest", "PbredTest.File");
    SetDefault("PbredTest.File\\shell\\open\\command", command);
  }
  static void SetDefault(const char* key, const std::string& text) {
    RegSetKeyValueA(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, text.c_str(),
                    static_cast<DWORD>(text.size() + 1));
  }
  ~StandInAssociation() {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "PbredTest.File");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".pbredtest");
  }
};

TEST_F(OutsideEditorTest, TheShellsOwnAssociationStartsTheProgramThatIsWaitedOn) {
  StandInAssociation association;
  g_ui.shellExecuteEx = kWindowsUi.shellExecuteEx;
  const std::string file = folder_ / "PICTURE.pbredtest";
  WriteFile(file, "P");
  RunAndWatch(file);
  EXPECT_EQ(ReadFile(file), std::string("P") + kStandInEdit);
  EXPECT_TRUE(seen_.seen);
  EXPECT_FALSE(seen_.doneButton);
  EXPECT_TRUE(launch_.commandLines.empty());
  ExpectUnlocked();
}

}  // namespace
