#include "dialog/load_save.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controldata/graphic_options.h"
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

TEST(PreviewTest, WithoutAChosenBaggageFileTheLineKeepsItsText) {
  TestProject project;
  TestDialog dialog;
  SendMessageA(dialog.Item(IDC_BAGGAGE_LIST), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextA(dialog.Item(IDT_PREVIEW), "!OLD.LZH;X;");
  SendMessageA(dialog.window, WM_TIMER, 1, 0);
  EXPECT_EQ(WindowText(dialog.Item(IDT_PREVIEW)), "!OLD.LZH;X;");
}

}  // namespace
