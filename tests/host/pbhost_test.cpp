// PBHOST.EXE itself, run as a person's script would run it, with a stand-in
// editor that answers as each case tells it, and once with the real editor.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <string>

#include "host/host_ids.h"
#include "host/project_file.h"
#include "resources/resource_ids.h"
#include "tests/host/host_test_support.h"
#include "tests/support/archives.h"

namespace {

using hosttest::ReadFile;
using hosttest::RunProgram;
using hosttest::TempFolder;
using hosttest::WriteFile;

const char kProject[] =
    "# a hand-written project\n"
    "window left \"!OLD.LZH;A;\"\n"
    "window right \"second\"\n";

class PbhostTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PBHOST_TEST_END", "PBHOST_TEST_STRING", "PBHOST_TEST_PLACEMENT",
                             "PBHOST_TEST_ADD"})
      SetEnvironmentVariableA(name, nullptr);
    SetEnvironmentVariableA("PBHOST_TEST_RECORD", (project / "record.txt").c_str());
    CopyFileA(PBHOST_EXE, (host / "PBHOST.EXE").c_str(), FALSE);
    WriteFile(project / "project.txt", kProject);
  }

  void UseEditor(const char* module) { CopyFileA(module, (host / "PBRED.DLL").c_str(), FALSE); }

  hosttest::RunResult Edit(const char* window, const std::string& hostFolder = {}) {
    std::string exe = (hostFolder.empty() ? host.path() : hostFolder) + "\\PBHOST.EXE";
    return RunProgram("\"" + exe + "\" \"" + project.path() + "\" --edit " + window);
  }

  pbhost::Project Saved() {
    pbhost::ProjectParse parse = pbhost::ParseProject(ReadFile(project / "project.txt"));
    EXPECT_TRUE(parse.errors.empty());
    return parse.project;
  }

  TempFolder host;
  TempFolder project;
};

TEST_F(PbhostTest, EndCode1SavesTheEditorsStringAndPlacement) {
  UseEditor(TEST_EDITOR_DLL);
  SetEnvironmentVariableA("PBHOST_TEST_END", "1");
  SetEnvironmentVariableA("PBHOST_TEST_STRING", "!NEW.LZH;B/C;6/0/1/100;;Jump(\"x\")");
  SetEnvironmentVariableA("PBHOST_TEST_PLACEMENT", "2");
  hosttest::RunResult run = Edit("1");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 1u) << run.output;
  EXPECT_NE(run.output.find("ended with 1"), std::string::npos) << run.output;

  pbhost::Project saved = Saved();
  ASSERT_EQ(saved.windows.size(), 2u);
  EXPECT_EQ(saved.windows[0], (pbhost::EmbeddedWindow{2, "!NEW.LZH;B/C;6/0/1/100;;Jump(\"x\")"}));
  EXPECT_EQ(saved.windows[1], (pbhost::EmbeddedWindow{2, "second"}));
  // The editor was given the tag, the stored string, the size and an owner.
  EXPECT_EQ(ReadFile(project / "record.txt"),
            "size=256\nplacement=1\ntag=PIBR\nstring=!OLD.LZH;A;\nparent=window\n");
}

TEST_F(PbhostTest, AProjectFileThatCannotBeReplacedIsReportedAndKept) {
  UseEditor(TEST_EDITOR_DLL);
  SetEnvironmentVariableA("PBHOST_TEST_END", "1");
  SetEnvironmentVariableA("PBHOST_TEST_STRING", "!NEW.LZH;;");
  // Held open by another program that lets others read it, not replace it.
  HANDLE held = CreateFileA((project / "project.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  hosttest::RunResult run = Edit("1");
  CloseHandle(held);
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.output.find("ended with 1 (OK); not saved: cannot replace"), std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFile(project / "project.txt"), kProject);
  EXPECT_EQ(hosttest::CountFiles(project / "*.tmp"), 0);
}

TEST_F(PbhostTest, OtherEndCodesSaveNothing) {
  UseEditor(TEST_EDITOR_DLL);
  for (const char* code : {"2", "5", "-1"}) {
    SetEnvironmentVariableA("PBHOST_TEST_END", code);
    hosttest::RunResult run = Edit("2");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(static_cast<LONG>(run.exitCode), std::atoi(code)) << run.output;
    EXPECT_NE(run.output.find("nothing saved"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(project / "project.txt"), kProject) << code;
  }
}

TEST_F(PbhostTest, TheBufferHasTheProjectsSize) {
  UseEditor(TEST_EDITOR_DLL);
  WriteFile(project / "project.txt", "buffer 1000\nwindow character \"x\"\n");
  EXPECT_EQ(Edit("1").exitCode, 2u);
  EXPECT_EQ(ReadFile(project / "record.txt"),
            "size=1000\nplacement=0\ntag=PIBR\nstring=x\nparent=window\n");
}

TEST_F(PbhostTest, AStringThatDoesNotFitTheBufferIsNotEdited) {
  UseEditor(TEST_EDITOR_DLL);
  WriteFile(project / "project.txt", "buffer 10\nwindow left \"12345\"\n");
  hosttest::RunResult run = Edit("1");
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_NE(run.output.find("does not fit the buffer of 10 bytes"), std::string::npos) << run.output;
  EXPECT_FALSE(hosttest::FileExists(project / "record.txt"));
}

TEST_F(PbhostTest, APendingBaggageNamePersistsWhateverTheEndCode) {
  UseEditor(TEST_EDITOR_DLL);
  SetEnvironmentVariableA("PBHOST_TEST_ADD", (project / "NOWHERE\\LATER.LZH").c_str());
  SetEnvironmentVariableA("PBHOST_TEST_END", "2");
  EXPECT_EQ(Edit("1").exitCode, 2u);
  pbhost::Project saved = Saved();
  EXPECT_EQ(saved.pending, std::vector<std::string>{"LATER.LZH"});
  EXPECT_EQ(saved.windows, pbhost::ParseProject(kProject).project.windows);
}

TEST_F(PbhostTest, AnEditorThatCannotBeUsedIsReportedPlainly) {
  hosttest::RunResult missing = Edit("1");
  EXPECT_EQ(missing.exitCode, 3u);
  EXPECT_NE(missing.output.find("PBRED.DLL could not be loaded"), std::string::npos)
      << missing.output;

  UseEditor(NO_ENTRY_EDITOR_DLL);
  hosttest::RunResult noEntry = Edit("1");
  EXPECT_EQ(noEntry.exitCode, 3u);
  EXPECT_NE(noEntry.output.find("has no entry FH_EDIT"), std::string::npos) << noEntry.output;
  EXPECT_EQ(ReadFile(project / "project.txt"), kProject);
}

TEST_F(PbhostTest, AnUnreadableProjectLineStopsWithItsNumber) {
  UseEditor(TEST_EDITOR_DLL);
  const std::string broken = "window left \"ok\"\n\nwindow up \"bad\"\n";
  WriteFile(project / "project.txt", broken);
  hosttest::RunResult run = Edit("1");
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_NE(run.output.find("project.txt line 3: the placement"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(project / "project.txt"), broken);
  EXPECT_FALSE(hosttest::FileExists(project / "record.txt"));
}

TEST_F(PbhostTest, WrongCallsAreRefused) {
  UseEditor(TEST_EDITOR_DLL);
  for (const char* window : {"3", "0", "x"}) {
    hosttest::RunResult run = Edit(window);
    EXPECT_EQ(run.exitCode, 3u) << window;
    EXPECT_FALSE(hosttest::FileExists(project / "record.txt")) << window;
  }
}

std::string TextOf(HWND window, int id) {
  char text[512] = "";
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

// A person's round: Insert in the host's window (the editor ends with 1),
// then Delete of the first window, answered Yes, then closing the window.
TEST_F(PbhostTest, InsertAndDeleteFromTheWindow) {
  UseEditor(TEST_EDITOR_DLL);
  SetEnvironmentVariableA("PBHOST_TEST_END", "1");
  SetEnvironmentVariableA("PBHOST_TEST_STRING", "!INSERTED.LZH;;");
  char full[MAX_PATH];
  GetFullPathNameA(project.path().c_str(), sizeof full, full, nullptr);
  const std::string title = std::string("PBHOST - ") + full;
  int step = 0;
  std::string statusAfterInsert, statusAfterDelete;
  auto drive = [&](DWORD process) {
    HWND main = hosttest::FindProcessWindow(process, title);
    if (!main) return false;
    std::string status = TextOf(main, IDT_STATUS);
    if (step == 0) {
      PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDB_INSERT, BN_CLICKED), 0);
      step = 1;
    } else if (step == 1 && status.find("ended with") != std::string::npos) {
      statusAfterInsert = status;
      SendDlgItemMessageA(main, IDL_WINDOWS, LB_SETCURSEL, 0, 0);
      PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDB_DELETE, BN_CLICKED), 0);
      step = 2;
    } else if (step == 2) {
      HWND question = hosttest::FindProcessWindow(process, "PBHOST");
      if (question) PostMessageA(question, WM_COMMAND, IDYES, 0);
      if (status.find("deleted") != std::string::npos) {
        statusAfterDelete = status;
        PostMessageA(main, WM_CLOSE, 0, 0);
        return true;
      }
    }
    return false;
  };
  hosttest::RunResult run =
      RunProgram("\"" + host / "PBHOST.EXE" + "\" \"" + project.path() + "\"", drive);
  ASSERT_TRUE(run.finished) << "step " << step << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_NE(statusAfterInsert.find("Window 3: the editor ended with 1 (OK); saved"),
            std::string::npos) << statusAfterInsert;
  EXPECT_EQ(statusAfterDelete, "Window 1 deleted");
  pbhost::Project saved = Saved();
  EXPECT_EQ(saved.windows, (std::vector<pbhost::EmbeddedWindow>{{2, "second"}, {0, "!INSERTED.LZH;;"}}));
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return full;
}

// Types the name into a file dialog of PBHOST's and presses its OK button.
void ChooseInFileDialog(HWND dialog, const std::string& name) {
  HWND field = GetDlgItem(dialog, cmb13);
  SetWindowTextA(field != nullptr ? field : GetDlgItem(dialog, edt1), name.c_str());
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// The Project menu: New project on a name that is a file is refused and
// keeps the open project; New project makes an empty project and opens it;
// Open project goes back to the first one by its project file.
TEST_F(PbhostTest, TheProjectMenuMakesAndOpensProjects) {
  UseEditor(TEST_EDITOR_DLL);
  TempFolder others;
  const std::string first = FullPath(project.path());
  const std::string made = FullPath(others / "NEWHELP");
  struct Seen {
    std::string refusal, statusAfterRefusal, madeStatus, reopenedStatus;
    LRESULT madeCount = -1, reopenedCount = -1;
  } seen;
  int step = 0;
  auto drive = [&](DWORD process) {
    auto window = [&](const std::string& title) {
      return hosttest::FindProcessWindow(process, title);
    };
    auto menu = [](HWND main, int id) { PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    HWND found = nullptr;
    if (step == 0 && (found = window("PBHOST - " + first))) {
      menu(found, IDM_NEW_PROJECT);
      ++step;
    } else if (step == 1 && (found = window("New Project"))) {
      ChooseInFileDialog(found, first + "\\project.txt");
      ++step;
    } else if (step == 2 && (found = window("PBHOST"))) {
      seen.refusal = TextOf(found, 0xFFFF);
      PostMessageA(found, WM_COMMAND, IDOK, 0);
      ++step;
    } else if (step == 3 && (found = window("PBHOST - " + first)) && IsWindowEnabled(found)) {
      seen.statusAfterRefusal = TextOf(found, IDT_STATUS);
      menu(found, IDM_NEW_PROJECT);
      ++step;
    } else if (step == 4 && (found = window("New Project"))) {
      ChooseInFileDialog(found, made);
      ++step;
    } else if (step == 5 && (found = window("PBHOST - " + made))) {
      seen.madeStatus = TextOf(found, IDT_STATUS);
      seen.madeCount = SendDlgItemMessageA(found, IDL_WINDOWS, LB_GETCOUNT, 0, 0);
      menu(found, IDM_OPEN_PROJECT);
      ++step;
    } else if (step == 6 && (found = window("Open Project"))) {
      ChooseInFileDialog(found, first + "\\project.txt");
      ++step;
    } else if (step == 7 && (found = window("PBHOST - " + first))) {
      seen.reopenedStatus = TextOf(found, IDT_STATUS);
      seen.reopenedCount = SendDlgItemMessageA(found, IDL_WINDOWS, LB_GETCOUNT, 0, 0);
      PostMessageA(found, WM_CLOSE, 0, 0);
      return true;
    }
    return false;
  };
  hosttest::RunResult run =
      RunProgram("\"" + host / "PBHOST.EXE" + "\" \"" + project.path() + "\"", drive);
  ASSERT_TRUE(run.finished) << "step " << step << run.output;
  EXPECT_EQ(seen.refusal, "cannot make the folder " + first + "\\project.txt");
  EXPECT_EQ(seen.statusAfterRefusal, "No new project");
  EXPECT_EQ(seen.madeStatus, "0 embedded windows, buffer 256 bytes");
  EXPECT_EQ(seen.madeCount, 0);
  EXPECT_EQ(ReadFile(others / "NEWHELP\\project.txt"), pbhost::WriteProject(pbhost::Project{}));
  EXPECT_TRUE(hosttest::FileExists(others / "NEWHELP\\BAGGAGE"));
  EXPECT_EQ(seen.reopenedStatus, "2 embedded windows, buffer 256 bytes");
  EXPECT_EQ(seen.reopenedCount, 2);
  EXPECT_EQ(ReadFile(project / "project.txt"), kProject);
}

TEST_F(PbhostTest, TheRealEditorCancelledEndsWith2AndSavesNothing) {
  const std::string bundle = PBHOST_BUNDLE_DIR;
  if (!hosttest::FileExists(bundle + "\\PBRED.DLL")) GTEST_SKIP() << "PBRED.DLL is not built";
  bool cancelled = false;
  std::string exe = bundle + "\\PBHOST.EXE";
  hosttest::RunResult run =
      RunProgram("\"" + exe + "\" \"" + project.path() + "\" --edit 1", [&](DWORD process) {
        HWND dialog = hosttest::FindProcessWindow(process, "Edit Pibrel Graphic");
        if (!dialog) return false;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        cancelled = true;
        return true;
      });
  ASSERT_TRUE(run.finished) << run.output;
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(run.exitCode, 2u) << run.output;
  EXPECT_EQ(ReadFile(project / "project.txt"), kProject);
}

// A new window edited for real: the author chooses the archive, types the
// selection, ticks "Play Once" and presses OK; project.txt then holds the
// window's new string.
TEST_F(PbhostTest, TheRealEditorStoresANewWindowInTheProject) {
  const std::string bundle = PBHOST_BUNDLE_DIR;
  if (!hosttest::FileExists(bundle + "\\PBRED.DLL")) GTEST_SKIP() << "PBRED.DLL is not built";
  CreateDirectoryA((project / "BAGGAGE").c_str(), nullptr);
  testsupport::WriteArchive(project / "BAGGAGE\\PICS.LZH",
                            {{"BIRD.BMP", "bird"}, {"BIRD2.BMP", "bird 2"}, {"CAT.JPG", "cat"}});
  WriteFile(project / "project.txt", "window left \"\"\n");
  std::string listed;
  const std::string exe = bundle + "\\PBHOST.EXE";
  hosttest::RunResult run =
      RunProgram("\"" + exe + "\" \"" + project.path() + "\" --edit 1", [&](DWORD process) {
        HWND dialog = hosttest::FindProcessWindow(process, "Edit Pibrel Graphic");
        // Shown only once its pages are filled; earlier changes would be undone.
        if (!dialog || !IsWindowVisible(dialog)) return false;
        HWND baggage = GetDlgItem(dialog, IDC_BAGGAGE_LIST);
        SendMessageA(baggage, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>("PICS.LZH"));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_BAGGAGE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(baggage));
        SetDlgItemTextA(dialog, IDE_SELECTION, "BIRD");
        listed = std::to_string(SendDlgItemMessageA(dialog, IDL_SELECTED_LIST, LB_GETCOUNT, 0, 0));
        CheckDlgButton(dialog, IDX_PLAY_ONCE, BST_CHECKED);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return true;
      });
  ASSERT_TRUE(run.finished) << run.output;
  EXPECT_EQ(run.exitCode, 1u) << run.output;
  EXPECT_EQ(listed, "2");
  EXPECT_EQ(Saved().windows, (std::vector<pbhost::EmbeddedWindow>{{1, "!PICS.LZH;BIRD;6/0/1/0"}}));
}

}  // namespace
