/*
 * Drives the Baggage page through its real controls and checks the effect on the combo box, the
 * disk and the baggage kept by the host. A scripted host, alone or within a project folder, is
 * filled before the dialog is built, so the entries are there when the window opens. Answers for
 * the file dialog and the message boxes are queued before the click that uses them, and the
 * recorded calls and host requests are read afterwards. Moving to another page often serves as the
 * probe for whether the chosen file is usable.
 */
#include "dialog/baggage_page.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/control_fields.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/ui_script.h"

namespace {

constexpr char kNoBaggageFile[] = "No file selected from [Baggage].";

// all_of holds for an empty list, so the first check is needed: at least one message must have
// been shown, and none with another text.
bool OnlyNoBaggageFile(const UiScript& ui) {
  const auto texts = ui.MessageTexts();
  return !texts.empty() && std::all_of(texts.begin(), texts.end(),
                                       [](const std::string& t) { return t == kNoBaggageFile; });
}

std::vector<std::string> Entries(HWND dialog) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, IDC_BAGGAGE_LIST, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) entries.push_back(ComboEntryText(dialog, IDC_BAGGAGE_LIST, i));
  return entries;
}

// "(none)" stands for CB_ERR, so one string comparison covers both a chosen entry and no choice.
std::string Chosen(HWND dialog) {
  const int entry = ComboCurrentEntry(dialog, IDC_BAGGAGE_LIST);
  return entry == CB_ERR ? "(none)" : ComboEntryText(dialog, IDC_BAGGAGE_LIST, entry);
}

TEST(BaggagePageTest, WithoutBaggageNoPageButBaggageCanBeShown) {
  UiScript ui;
  ScriptHost host;
  TestDialog dialog;
  EXPECT_TRUE(Entries(dialog.window).empty());
  EXPECT_EQ(Chosen(dialog.window), "(none)");
  for (int page : {1, 2}) {
    ChoosePage(dialog.window, page);
    EXPECT_EQ(CurrentPage(dialog.window), 0) << page;
  }
  // Every click on a tab that would leave the page says why it did not.
  EXPECT_TRUE(OnlyNoBaggageFile(ui));
}

TEST(BaggagePageTest, AFileThatCannotBeOpenedSendsTheAuthorBack) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  // Deleted after the dialog chose it, so the entry is still selected and the refusal comes from
  // opening the file, not from an empty choice.
  DeleteFileA(project.Path("PICS.LZH").c_str());
  ChoosePage(dialog.window, 2);
  EXPECT_EQ(CurrentPage(dialog.window), 0);
  EXPECT_TRUE(OnlyNoBaggageFile(ui));
}

struct EntryCase {
  const char* path;
  const char* chosen;
};

// The folder is cut off and the rest compared as a beginning, letter case aside: C:\Z leaves Z,
// which finds ZOO.JPG. PICS.LZH fits both pics.lzh and PICS.LZH2 and takes the earlier one;
// PICS.LZH2 fits the later one alone.
TEST(BaggagePageTest, SelectBaggageEntryFindsTheFirstEntryThatBeginsWithTheName) {
  ScriptHost host;
  for (const char* name : {"ANT.LZH", "pics.lzh", "PICS.LZH2", "ZOO.JPG"}) host.baggage.push_back({name, ""});
  TestDialog dialog({.control = ""});
  const EntryCase cases[] = {
      {"D:\\PROJ\\PICS.LZH", "pics.lzh"},
      {"PICS.LZH", "pics.lzh"},
      {"PICS.LZH2", "PICS.LZH2"},
      {"C:\\Z", "ZOO.JPG"},
      {"ant", "ANT.LZH"},
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(SelectBaggageEntry(dialog.window, c.path), 1) << c.path;
    EXPECT_EQ(Chosen(dialog.window), c.chosen) << c.path;
  }
  // A miss returns 0, and the choice is still the one that "ant" made in the last case.
  EXPECT_EQ(SelectBaggageEntry(dialog.window, "D:\\PROJ\\MISSING.LZH"), 0);
  EXPECT_EQ(Chosen(dialog.window), "ANT.LZH");
}

struct AvailabilityCase {
  const char* file;  // under the project folder
  bool files;        // the Files page can be chosen
};

// The ending decides, in either letter case: WORK.LZH\IMAGE has .LZH only in a folder's name and
// is refused. This refusal is silent, unlike the one for a file that cannot be opened.
TEST(BaggagePageTest, TheFilesPageIsOnlyForAPathEndingInLzh) {
  const AvailabilityCase cases[] = {
      {"small.lzh", true}, {"PICS.LZH", true}, {"WORK.LZH\\IMAGE", false},
      {"photo.jpg", false}, {"NOEXT", false},
  };
  for (const AvailabilityCase& c : cases) {
    SCOPED_TRACE(c.file);
    UiScript ui;
    TestProject project;
    CreateDirectoryA(project.Path("WORK.LZH").c_str(), nullptr);
    for (const char* made : {"small.lzh", "WORK.LZH\\IMAGE", "NOEXT"})
      testsupport::WriteFile(project.Path(made), std::string(1, '\0'));
    // The entry's name never ends in .LZH while its path may, so the result has to come from the
    // path.
    project.host.baggage.push_back({"CHOSEN.X", project.Path(c.file)});
    TestDialog dialog({.control = "!CHOSEN.X;;"});
    ASSERT_EQ(Chosen(dialog.window), "CHOSEN.X");
    EXPECT_EQ(ChoosePage(dialog.window, 1), c.files);
    // Any file that can be opened lets the Options page be shown.
    EXPECT_TRUE(ChoosePage(dialog.window, 2));
    EXPECT_TRUE(ui.MessageTexts().empty());
  }
}

struct MacroCase {
  LONG answer;
  const char* macro;  // in the field afterwards
};

// The answer 2 shows that nonzero is not enough. 65537 is 0x10001, with 1 in its low word, so a
// result cut to 16 bits would pass for 1 and replace the macro.
TEST(BaggagePageTest, OnlyTheMacroEditorsAnswer1ReplacesTheMacro) {
  const MacroCase cases[] = {{1, "JumpId(`x')"}, {0, "Old()"}, {2, "Old()"}, {65537, "Old()"}};
  for (const MacroCase& c : cases) {
    SCOPED_TRACE(c.answer);
    TestProject project;
    project.host.macroAnswer = c.answer;
    project.host.macroResult = "JumpId(`x')";
    TestDialog dialog({.control = "!PICS.LZH;B;;;Old()"});
    Click(dialog.window, IDB_PICK_MACRO);
    const auto asked = project.host.RequestsOf(HOST_MACRO_EDITOR);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Old()");
    // The length the editor may return is the buffer size less 70, here 186.
    EXPECT_EQ(project.host.macroMaxLength, 256 - 70);
    EXPECT_EQ(ControlText(dialog.window, IDE_MACRO), c.macro);
  }
}

// 40 - 70 is -30, which would become a huge length if taken as unsigned, so the room has to stop
// at 0.
TEST(BaggagePageTest, ABufferBelow70GivesTheMacroEditorNoRoomInsteadOfAWrappedOne) {
  TestProject project;
  TestDialog dialog({.bufferSize = 40});
  Click(dialog.window, IDB_PICK_MACRO);
  EXPECT_EQ(project.host.macroMaxLength, 0);
}

TEST(BaggagePageTest, AddNewArchiveAsksTheOpenFileDialogForAnArchiveOrAJpeg) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  ui.CancelFile();
  Click(dialog.window, IDB_ADD_ARCHIVE);
  const auto asked = ui.CallsOf("GetOpenFileName");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].owner, dialog.window);
  EXPECT_EQ(asked[0].text, "*.LZH;*.JPG");
  EXPECT_EQ(asked[0].caption, "Add Archiv-File to Baggage");
  EXPECT_EQ(asked[0].kind, static_cast<UINT>(OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
  EXPECT_EQ(asked[0].detail,
            "LZH|Archives (*.LZH)|*.LZH|JPEG Images (*.JPG)|*.JPG|All Files (*.*)|*.*");
  EXPECT_TRUE(project.host.RequestsOf(HOST_BAGGAGE_ADD).empty());
}

TEST(BaggagePageTest, ANewArchiveAnsweredYesIsOneZeroByteAddedAndChosen) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  const std::string path = project.Path("NEW.LZH");
  ui.ChooseFile(path);
  ui.Answer(IDYES);
  Click(dialog.window, IDB_ADD_ARCHIVE);

  const auto asked = ui.CallsOf("MessageBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, " \"" + path + "\" does not currently exist.\nDo you want Pibrel to "
                           "create an empty archive with this name");
  EXPECT_EQ(asked[0].caption, "Pibrel Warning");
  EXPECT_EQ(asked[0].kind, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  // The file must hold one zero byte, not be empty. The count form is needed, since a string made
  // from the literal "\0" would have length 0.
  EXPECT_EQ(testsupport::ReadFile(path), std::string(1, '\0'));
  const auto added = project.host.RequestsOf(HOST_BAGGAGE_ADD);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].text, path);
  EXPECT_EQ(added[0].argument, 144);
  EXPECT_EQ(Chosen(dialog.window), "NEW.LZH");
  // The new archive lists no members, yet its file opens and its path ends in .LZH, so the Files
  // page can be chosen.
  EXPECT_EQ(ListRowCount(dialog.window, IDL_ARCHIVE_LIST), 0);
  EXPECT_TRUE(ChoosePage(dialog.window, 1));
}

struct AddCase {
  const char* name;
  std::vector<int> answers;
  std::vector<int> messages;  // asked, by text id: 2011, 2003
  bool created;
  bool added;
};

// Creating and adding are separate: No to the empty archive still adds NEW.LZH to the baggage,
// without a file. No to the stop sign for PICS.XYZ ends everything, while Yes adds the name with
// no second question and makes no file.
TEST(BaggagePageTest, AddNewArchiveChecksTheTypeAndCreatesOnlyAnArchive) {
  const AddCase cases[] = {
      {"NEW.LZH", {IDNO}, {2003}, false, true},
      {"PICS.LZH", {}, {}, false, true},           // exists: nothing asked
      {"NEW.JPG", {}, {}, false, true},            // no empty JPEG is made
      {"PICS.XYZ", {IDNO}, {2011}, false, false},  // stop sign, No: nothing more
      {"PICS.XYZ", {IDYES}, {2011}, false, true},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiScript ui;
    TestProject project;
    TestDialog dialog;
    const std::string before = testsupport::ReadFile(project.Path("PICS.LZH"));
    ui.ChooseFile(project.Path(c.name));
    for (int answer : c.answers) ui.Answer(answer);
    Click(dialog.window, IDB_ADD_ARCHIVE);
    const auto asked = ui.CallsOf("MessageBox");
    ASSERT_EQ(asked.size(), c.messages.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
      const bool stop = c.messages[i] == 2011;
      EXPECT_EQ(asked[i].kind, static_cast<UINT>(MB_YESNO | (stop ? MB_ICONHAND : MB_ICONQUESTION)));
      EXPECT_EQ(asked[i].text.find("does not currently exist") != std::string::npos, !stop);
    }
    // PICS.LZH is there from the start, so its existence says nothing about creation; the
    // comparison of its bytes below covers it instead.
    if (std::string(c.name) != "PICS.LZH") {
      EXPECT_EQ(testsupport::FileExists(project.Path(c.name)), c.created);
    }
    EXPECT_EQ(testsupport::ReadFile(project.Path("PICS.LZH")), before);
    EXPECT_EQ(project.host.RequestsOf(HOST_BAGGAGE_ADD).size(), c.added ? 1u : 0u);
  }
}

struct BareNameCase {
  const char* control;  // a chosen archive, or none
  bool fullPath;        // the dialog answers with the folder, or the name alone
  bool newProject;      // the baggage is empty
};

// Windows' dialog gives a name typed without an extension the default one;
// Wine's hands back "NEWPICS". Either way the new archive is NEWPICS.LZH in
// the baggage's folder, where the dialog started, also in a new project
// whose baggage lists nothing yet.
TEST(BaggagePageTest, ANameWithoutExtensionBecomesANewArchiveInTheBaggageFolder) {
  const BareNameCase cases[] = {{"!PICS.LZH;BIRD;", false, false},
                                {"!PICS.LZH;BIRD;", true, false},
                                {"!NOTHERE.LZH;;", false, false},
                                {"", false, true}};
  for (const BareNameCase& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.fullPath ? " full path" : " bare name") +
                 (c.newProject ? " new project" : ""));
    UiScript ui;
    TestProject project;
    // With no baggage entry there is no path to take the folder from, so the host has to supply
    // it.
    if (c.newProject) {
      project.host.baggage.clear();
      project.host.folder = project.folder.path();
    }
    TestDialog dialog({.control = c.control});
    ui.ChooseFile(c.fullPath ? project.Path("NEWPICS") : "NEWPICS");
    ui.Answer(IDYES);
    Click(dialog.window, IDB_ADD_ARCHIVE);
    const std::string path = project.Path("NEWPICS.LZH");
    const auto asked = ui.CallsOf("GetOpenFileName");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, project.folder.path());
    // Position 0 means that the text begins with the full path, even when the dialog gave the bare
    // name. at(0) throws when nothing was asked.
    EXPECT_EQ(ui.MessageTexts().at(0).find(" \"" + path + "\" does not currently exist"), 0u);
    EXPECT_EQ(testsupport::ReadFile(path), std::string(1, '\0'));
    const auto added = project.host.RequestsOf(HOST_BAGGAGE_ADD);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].text, path);
    EXPECT_EQ(Chosen(dialog.window), "NEWPICS.LZH");
    EXPECT_TRUE(ChoosePage(dialog.window, 1));
    // Nothing is made in the current folder, outside the project.
    EXPECT_FALSE(testsupport::FileExists("NEWPICS.LZH"));
    // Clears away what a failing round left behind, so that it does not spoil the check in the
    // next one.
    DeleteFileA("NEWPICS.LZH");
  }
}

// NOEXT exists, so the typed name is not taken as a new archive and gets no .LZH. It counts as a
// file of another type: the stop sign asks, and Yes adds that very path.
TEST(BaggagePageTest, AFileWithoutExtensionThatExistsKeepsItsNameAndTheStopSign) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  testsupport::WriteFile(project.Path("NOEXT"), "text");
  ui.ChooseFile(project.Path("NOEXT"));
  ui.Answer(IDYES);
  Click(dialog.window, IDB_ADD_ARCHIVE);
  const auto asked = ui.CallsOf("MessageBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, static_cast<UINT>(MB_YESNO | MB_ICONHAND));
  const auto added = project.host.RequestsOf(HOST_BAGGAGE_ADD);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].text, project.Path("NOEXT"));
  EXPECT_FALSE(testsupport::FileExists(project.Path("NOEXT.LZH")));
}

TEST(BaggagePageTest, RemovingTheChosenArchiveAsksAndThenTakesItOutOfTheList) {
  UiScript ui;
  TestProject project;
  TestDialog dialog;
  ui.Answer(IDNO);
  Click(dialog.window, IDB_REMOVE_ARCHIVE);
  EXPECT_TRUE(project.host.RequestsOf(HOST_BAGGAGE_REMOVE).empty());
  EXPECT_EQ(Chosen(dialog.window), "PICS.LZH");

  ui.Answer(IDYES);
  Click(dialog.window, IDB_REMOVE_ARCHIVE);
  const auto texts = ui.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1],
            "Really remove \"PICS.LZH\" from the list of compressed libraries in baggage? \nIf you "
            "have embedded bitmaps in this archive elsewhere in your project you will lose them "
            "too.");
  const auto removed = project.host.RequestsOf(HOST_BAGGAGE_REMOVE);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].text, "PICS.LZH");
  EXPECT_EQ(Entries(dialog.window), std::vector<std::string>{"PHOTO.JPG"});
  EXPECT_EQ(Chosen(dialog.window), "(none)");
  // The file stays, and no member of it is shown any more.
  EXPECT_TRUE(testsupport::FileExists(project.Path("PICS.LZH")));
  EXPECT_EQ(ListRowCount(dialog.window, IDL_ARCHIVE_LIST), 0);
  EXPECT_EQ(ListRowCount(dialog.window, IDL_SELECTED_LIST), 0);
  EXPECT_FALSE(ChoosePage(dialog.window, 1));
}

// NOTHERE.LZH has no entry in the baggage, so the dialog opens without a choice. Comparing the
// whole list of texts with one message shows that the removal question did not follow.
TEST(BaggagePageTest, RemovingWithoutAChosenFileSaysSoAndAsksNothing) {
  UiScript ui;
  TestProject project;
  TestDialog dialog({.control = "!NOTHERE.LZH;;"});
  Click(dialog.window, IDB_REMOVE_ARCHIVE);
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kNoBaggageFile});
  EXPECT_TRUE(project.host.RequestsOf(HOST_BAGGAGE_REMOVE).empty());
}

}  // namespace
