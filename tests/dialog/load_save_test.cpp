#include "dialog/load_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controldata/graphic_options.h"
#include "dialog/control_fields.h"
#include "dialog/options_page.h"
#include "tests/dialog/pixels.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"
#include "tests/support/ui_script.h"

namespace {

void Check(TestDialog& dialog, int id) { CheckDlgButton(dialog.window, id, BST_CHECKED); }

struct PreviewCase {
  const char* name;
  std::function<void(TestDialog&)> change;
  std::string preview;
};

class PreviewTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewTest, TimerShowsTheControlStringOfTheControls) {
  TestProject project;
  TestDialog dialog;
  GetParam().change(dialog);
  const std::string before = dialog.HostBytes();

  SendMessageA(dialog.window, WM_TIMER, 1, 0);

  EXPECT_EQ(WindowText(dialog.Item(IDT_PREVIEW)), GetParam().preview);
  EXPECT_EQ(dialog.HostBytes(), before);
  EXPECT_EQ(dialog.placement, 1);
}

const std::string kLongMacro(300, 'M');

INSTANTIATE_TEST_SUITE_P(
    Controls, PreviewTest,
    testing::Values(
        PreviewCase{"Defaults", [](TestDialog&) {}, "!PICS.LZH;BIRD;"},
        PreviewCase{"PlayOnceEvery100ms",
                    [](TestDialog& d) {
                      Check(d, IDX_PLAY_ONCE);
                      SetWindowTextA(d.Item(IDE_ADVANCE_RATE), "100");
                    },
                    "!PICS.LZH;BIRD;6/0/1/100"},
        PreviewCase{"RedIsTransparent",
                    [](TestDialog& d) {
                      Check(d, IDX_PLAY_ONCE);
                      SetWindowTextA(d.Item(IDE_ADVANCE_RATE), "100");
                      SendMessageA(d.Item(IDC_TRANSPARENT_COLOUR), CB_SETCURSEL, 13, 0);
                    },
                    "!PICS.LZH;BIRD;6/0/1/100/255/0/0"},
        PreviewCase{"NoPalette",
                    [](TestDialog& d) { SendMessageA(d.Item(IDC_PALETTE), CB_SETCURSEL, 0, 0); },
                    "!PICS.LZH;BIRD;0/0/0/0"},
        PreviewCase{"NoPaletteEntryChosen",
                    [](TestDialog& d) { SendMessageA(d.Item(IDC_PALETTE), CB_SETCURSEL, -1, 0); },
                    "!PICS.LZH;BIRD;0/0/0/0"},
        PreviewCase{"ExtraColours",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_EXTRA_COLOURS), "20"); },
                    "!PICS.LZH;BIRD;6/20/0/0"},
        PreviewCase{"ExtraColoursNotANumber",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_EXTRA_COLOURS), "12A"); },
                    "!PICS.LZH;BIRD;"},
        PreviewCase{"LargestRate",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_ADVANCE_RATE), "65535"); },
                    "!PICS.LZH;BIRD;6/0/0/65535"},
        PreviewCase{"RateBeyond16Bits",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_ADVANCE_RATE), "65536"); },
                    "!PICS.LZH;BIRD;"},
        PreviewCase{"EveryFlag",
                    [](TestDialog& d) {
                      for (int id : {IDX_PLAY_ONCE, IDX_BUTTON_BORDER, IDX_METAFILE_LAST_FRAME,
                                     IDX_SCROLL_BAR, IDX_START_ON_CLICK, IDX_NON_PRINTABLE})
                        Check(d, id);
                    },
                    "!PICS.LZH;BIRD;6/0/63/0"},
        PreviewCase{"Macro",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_MACRO), "A(1,2)"); },
                    "!PICS.LZH;BIRD;;;A(1~2)"},
        PreviewCase{"SelectionWithStar",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_SELECTION), "*"); },
                    "!PICS.LZH;;"},
        // Without the length limit a long macro is cut to what 256 bytes hold.
        PreviewCase{"LongMacro",
                    [](TestDialog& d) { SetWindowTextA(d.Item(IDE_MACRO), kLongMacro.c_str()); },
                    "!PICS.LZH;BIRD;;;" + std::string(256 - 14 - 57, 'M')}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

int LineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

// Ink is every colour but the most common one, the background's.
struct Ink {
  Ink(const Pixels& pixels, int width, int height) {
    std::map<COLORREF, int> counts;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) ++counts[pixels.At(x, y)];
    background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
                 })->first;
  }
  bool In(const Pixels& pixels, const RECT& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (pixels.At(x, y) != background) return true;
    return false;
  }
  COLORREF background;
};

TEST(PreviewTest, ALongStringShowsItsStartOnOneLineCutAtTheEnd) {
  TestProject project;
  TestDialog dialog;
  SetDlgItemTextA(dialog.window, IDE_MACRO,
                  "Jump to a topic whose name is long enough to fill the whole line twice over, "
                  "with some words more at the end of it, and then a few more words still");
  SendMessageA(dialog.window, WM_TIMER, 1, 0);
  HWND preview = dialog.Item(IDT_PREVIEW);
  RECT client;
  GetClientRect(preview, &client);
  Pixels pixels(client.right, client.bottom);
  SendMessageA(preview, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.dc()), PRF_CLIENT);
  const Ink ink(pixels, client.right, client.bottom);
  const int line = LineHeight(preview);
  ASSERT_LT(line, client.bottom);  // room for the start of a second line
  // The start of the string on the first line, running on to the edge, and
  // no second line below it.
  EXPECT_TRUE(ink.In(pixels, {0, 0, 12, line}));
  EXPECT_TRUE(ink.In(pixels, {client.right - 12, 0, client.right, line}));
  EXPECT_FALSE(ink.In(pixels, {0, line, client.right, client.bottom}));
}

TEST(PreviewTest, WithoutAChosenBaggageFileTheLineKeepsItsText) {
  TestProject project;
  TestDialog dialog;
  SendMessageA(dialog.Item(IDC_BAGGAGE_LIST), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextA(dialog.Item(IDT_PREVIEW), "!OLD.LZH;X;");
  SendMessageA(dialog.window, WM_TIMER, 1, 0);
  EXPECT_EQ(WindowText(dialog.Item(IDT_PREVIEW)), "!OLD.LZH;X;");
}

}  // namespace

namespace {

// OK as the dialog procedure gets it; the dialog is modeless here, so what
// shows that it ended is the stored buffer.
void PressOk(const TestDialog& dialog) {
  SendMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(IDB_OK, BN_CLICKED),
               reinterpret_cast<LPARAM>(dialog.Item(IDB_OK)));
}

std::string Stored(const std::string& control, std::size_t bufferSize) {
  std::string bytes = std::string("PIBR", 5) + control;
  bytes.resize(bufferSize, '\0');
  return bytes;
}

TEST(SaveTest, OkStoresTheTagTheStringAndZerosToExactlyTheBufferSize) {
  UiScript ui;
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;BIRD;", .bufferSize = 100, .placement = 0});
  ASSERT_TRUE(ChoosePage(dialog.window, 2));
  Click(dialog.window, IDR_LEFT);
  EXPECT_EQ(WriteControlString(dialog.window, true), 0);
  EXPECT_EQ(dialog.HostBytes(), Stored("!PICS.LZH;BIRD;", 100));
  EXPECT_EQ(dialog.placement, 1);
  EXPECT_TRUE(dialog.GuardIntact());
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(SaveTest, EditReopensWithEveryControlAsStored) {
  TestProject project;
  const std::string stored = "!PICS.LZH;BIRD/ANT;3/20/61/150/255/255/0;;Jump(a~b)";
  TestDialog dialog({.control = stored, .placement = 2});
  EXPECT_EQ(ControlText(dialog.window, IDE_SELECTION), "BIRD/ANT");
  EXPECT_EQ(ComboCurrentEntry(dialog.window, IDC_PALETTE), 2);
  EXPECT_EQ(ControlText(dialog.window, IDE_EXTRA_COLOURS), "20");
  EXPECT_EQ(ControlText(dialog.window, IDE_ADVANCE_RATE), "150");
  for (int id : {IDX_PLAY_ONCE, IDX_METAFILE_LAST_FRAME, IDX_SCROLL_BAR, IDX_START_ON_CLICK,
                 IDX_NON_PRINTABLE})
    EXPECT_TRUE(IsChecked(dialog.window, id)) << id;
  EXPECT_FALSE(IsChecked(dialog.window, IDX_BUTTON_BORDER));
  EXPECT_EQ(ChosenColourIndex(dialog.window), 15);  // yellow
  EXPECT_EQ(ControlText(dialog.window, IDE_MACRO), "Jump(a,b)");
  EXPECT_TRUE(IsChecked(dialog.window, IDR_RIGHT));
  EXPECT_EQ(ControlText(dialog.window, IDT_PREVIEW), stored);
  // Stored again unchanged, the string comes back byte for byte.
  EXPECT_EQ(WriteControlString(dialog.window, true), 0);
  EXPECT_EQ(dialog.HostBytes(), Stored(stored, 256));
}

struct RoundTrip {
  std::string control;
  WORD placement;
};

// Whatever the editor stores, reopened and stored again without a change,
// comes back byte for byte: ANIM.LZH holds only known kinds, so the empty
// field (every member) passes the checks; ANIM.LZH.BAK begins with the
// name of ANIM.LZH.
TEST(SaveTest, EveryStoredStringComesBackByteForByte) {
  const RoundTrip cases[] = {
      {"!ANIM.LZH;;", 1},
      {"!ANIM.LZH;A/B;", 0},
      {"!ANIM.LZH;A;0/0/0/0", 2},
      {"!ANIM.LZH;;;;Jump(a~b)", 1},
      {"!ANIM.LZH;A;5/11/63/65535/255/255/255;;M;N~", 1},
      {"!ANIM.LZH;B;2/0/2/0", 1},
      {"!ANIM.LZH;B;6/0/0/0/128/0/0;;;X", 0},
      {"!PHOTO.JPG;;", 1},
      {"!PHOTO.JPG;;6/0/32/0;;Beep()", 2},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.control);
    UiScript ui;
    TestProject project;
    testsupport::WriteArchive(project.Path("ANIM.LZH"), {{"A1.BMP", "a"}, {"B1.BMP", "b"}});
    testsupport::WriteFile(project.Path("ANIM.BAK"), "copy");
    project.host.baggage.push_back({"ANIM.LZH", project.Path("ANIM.LZH")});
    project.host.baggage.push_back({"ANIM.LZH.BAK", project.Path("ANIM.BAK")});
    TestDialog dialog({.control = c.control, .placement = c.placement});
    EXPECT_EQ(WriteControlString(dialog.window, true), 0);
    EXPECT_EQ(dialog.HostBytes(), Stored(c.control, 256));
    EXPECT_EQ(dialog.placement, c.placement);
    EXPECT_TRUE(ui.Calls().empty());
  }
}

TEST(SaveTest, APlacementWithNoButtonShowsNoneAndIsStoredAsRight) {
  TestProject project;
  TestDialog dialog({.placement = 7});
  for (int id : {IDR_CHARACTER, IDR_LEFT, IDR_RIGHT, IDX_PLAY_ONCE, IDX_BUTTON_BORDER})
    EXPECT_FALSE(IsChecked(dialog.window, id)) << id;
  EXPECT_EQ(WriteControlString(dialog.window, true), 0);
  EXPECT_EQ(dialog.placement, 2);
}

TEST(SaveTest, ATagThatFillsTheWholeBufferGivesAnEmptyString) {
  TestProject project;
  TestDialog dialog({.control = "", .bufferSize = 70});
  std::fill(dialog.buffer.begin(), dialog.buffer.begin() + 70, 'T');
  DestroyWindow(dialog.window);
  dialog.window = CreateDialogParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_EDIT), nullptr,
                                     EditDialogProc, reinterpret_cast<LPARAM>(&dialog.record));
  EXPECT_EQ(ControlText(dialog.window, IDT_PREVIEW), "");
  EXPECT_EQ(ComboCurrentEntry(dialog.window, IDC_BAGGAGE_LIST), -1);
}

struct RefusalCase {
  const char* name;
  std::string control;
  std::vector<int> messages;
};

std::string Text(int id) {
  char text[256];
  LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  return text;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, ARefusedOkSaysWhyAndStoresNothing) {
  UiScript ui;
  TestProject project;
  TestDialog dialog({.control = GetParam().control});
  const std::string before = dialog.HostBytes();
  PressOk(dialog);
  std::vector<std::string> expected;
  for (int id : GetParam().messages) expected.push_back(Text(id));
  EXPECT_EQ(ui.MessageTexts(), expected);
  for (const UiCall& call : ui.Calls()) EXPECT_EQ(call.caption, "Pibrel");
  EXPECT_EQ(dialog.HostBytes(), before);
  EXPECT_EQ(dialog.placement, 1);
  EXPECT_TRUE(IsWindow(dialog.window));
}

const std::string kMacro200(200, 'M');

INSTANTIATE_TEST_SUITE_P(
    Checks, RefusalTest,
    testing::Values(
        RefusalCase{"NoBaggageFile", "!NOTHERE.LZH;BIRD;", {2004}},
        // Neither chooses an entry: the cut name would begin every one.
        RefusalCase{"ArchiveNameTooLong", "!" + std::string(150, 'P') + ".LZH;BIRD;", {2004}},
        RefusalCase{"EmptyArchiveField", "!;BIRD;", {2004}},
        RefusalCase{"TooManyColours", "!PICS.LZH;BIRD;6/21/0/0", {2009}},
        RefusalCase{"UnknownKindSelected", "!PICS.LZH;CAT;", {2005}},
        RefusalCase{"NothingSelected", "!PICS.LZH;DOG;", {2006}},
        // The empty field takes every member, CAT.XYZ too.
        RefusalCase{"EmptySelection", "!PICS.LZH;;", {2005}},
        RefusalCase{"TooLongThenNothingSelected", "!PICS.LZH;DOG;;;" + kMacro200, {2007, 2006}},
        RefusalCase{"TooLongThenUnknownKind", "!PICS.LZH;C;;;" + kMacro200, {2007, 2005}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(SaveTest, TheColourLimitIsKeptExactly) {
  UiScript ui;
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;BIRD;6/20/0/0"});  // 216 + 20 = 236
  EXPECT_EQ(WriteControlString(dialog.window, true), 0);
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(SaveTest, AFieldOfLeadingZerosIsItsNumber) {
  TestProject project;
  TestDialog dialog;
  SetDlgItemTextA(dialog.window, IDE_ADVANCE_RATE, "000005");
  SendMessageA(dialog.window, WM_TIMER, 1, 0);
  EXPECT_EQ(ControlText(dialog.window, IDT_PREVIEW), "!PICS.LZH;BIRD;6/0/0/5");
}

TEST(SaveTest, ThePreviewShowsAnAmpersandAsItIs) {
  TestProject project;
  TestDialog dialog;
  SetDlgItemTextA(dialog.window, IDE_MACRO, "A&B");
  SendMessageA(dialog.window, WM_TIMER, 1, 0);
  EXPECT_TRUE(GetWindowLongA(dialog.Item(IDT_PREVIEW), GWL_STYLE) & SS_NOPREFIX);
}

}  // namespace
