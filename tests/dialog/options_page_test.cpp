#include "dialog/options_page.h"

#include <gtest/gtest.h>

#include "dialog/control_fields.h"
#include "tests/dialog/pixels.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"

namespace {

bool Enabled(const TestDialog& dialog, int id) { return IsWindowEnabled(dialog.Item(id)); }

void ChooseColour(const TestDialog& dialog, int item) {
  HWND colours = dialog.Item(IDC_TRANSPARENT_COLOUR);
  SendMessageA(colours, CB_SETCURSEL, item, 0);
  SendMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(IDC_TRANSPARENT_COLOUR, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(colours));
}

TEST(OptionsPageTest, TheListsHoldTheirEntries) {
  TestProject project;
  TestDialog dialog;
  const char* palette[] = {"[None]", "8", "27", "64", "125", "216"};
  ASSERT_EQ(SendMessageA(dialog.Item(IDC_PALETTE), CB_GETCOUNT, 0, 0), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ComboEntryText(dialog.window, IDC_PALETTE, i), palette[i]);
  ASSERT_EQ(SendMessageA(dialog.Item(IDC_TRANSPARENT_COLOUR), CB_GETCOUNT, 0, 0), 17);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(SendMessageA(dialog.Item(IDC_TRANSPARENT_COLOUR), CB_GETITEMDATA, i, 0), i);
}

TEST(OptionsPageTest, AColourAndAButtonBorderExcludeEachOther) {
  TestProject project;
  TestDialog dialog;
  EXPECT_TRUE(Enabled(dialog, IDX_BUTTON_BORDER));
  EXPECT_TRUE(Enabled(dialog, IDC_TRANSPARENT_COLOUR));
  ChooseColour(dialog, 4);
  EXPECT_FALSE(Enabled(dialog, IDX_BUTTON_BORDER));
  ChooseColour(dialog, 0);
  EXPECT_TRUE(Enabled(dialog, IDX_BUTTON_BORDER));
  Click(dialog.window, IDX_BUTTON_BORDER);
  EXPECT_FALSE(Enabled(dialog, IDC_TRANSPARENT_COLOUR));
  Click(dialog.window, IDX_BUTTON_BORDER);
  EXPECT_TRUE(Enabled(dialog, IDC_TRANSPARENT_COLOUR));
}

TEST(OptionsPageTest, AStoredBorderWithAColourLocksBoth) {
  TestProject project;
  // Flags 2 (button border) and the transparent colour red.
  TestDialog dialog({.control = "!PICS.LZH;B;6/0/2/0/255/0/0"});
  EXPECT_TRUE(IsChecked(dialog.window, IDX_BUTTON_BORDER));
  EXPECT_FALSE(Enabled(dialog, IDX_BUTTON_BORDER));
  EXPECT_FALSE(Enabled(dialog, IDC_TRANSPARENT_COLOUR));
  EXPECT_EQ(ChosenColourIndex(dialog.window), 13);
}

// The black pixels of a row or a column of pixels.
int BlackAcross(const Pixels& pixels, int y, int from, int to) {
  int count = 0;
  for (int x = from; x < to; ++x) count += pixels.At(x, y) == RGB(0, 0, 0);
  return count;
}

TEST(OptionsPageTest, ColourItemsAreSwatchesFramedByStateAndNoneIsText) {
  TestProject project;
  TestDialog dialog;
  // Inside a larger picture, so a wide pen shows on both sides of the edge.
  const RECT item = {10, 5, 70, 20};
  struct SwatchCase {
    UINT state;
    int frame;      // black pixels across the left edge; dashes may leave a gap there
    bool dashed;
  };
  const SwatchCase cases[] = {{0, 1, false}, {ODS_SELECTED, 3, false}, {ODS_FOCUS, 1, true}};
  for (const SwatchCase& c : cases) {
    SCOPED_TRACE(c.state);
    Pixels pixels(80, 25);
    DrawThroughDialog(dialog.window, IDC_TRANSPARENT_COLOUR, 13, c.state, item, pixels, 13);
    if (!c.dashed) {
      EXPECT_EQ(BlackAcross(pixels, 12, 5, 20), c.frame);
    }
    EXPECT_EQ(pixels.At(40, 12), RGB(255, 0, 0));
    const int top = BlackAcross(pixels, item.top, item.left, item.right);
    EXPECT_EQ(top < item.right - item.left, c.dashed) << top;
  }
  Pixels none(80, 25);
  DrawThroughDialog(dialog.window, IDC_TRANSPARENT_COLOUR, 0, ODS_SELECTED | ODS_FOCUS, item, none, 0);
  EXPECT_EQ(none.At(69, 19), RGB(255, 255, 255));
  EXPECT_EQ(none.At(10, 5), RGB(255, 255, 255));  // no focus, no frame
  EXPECT_TRUE(none.Holds({11, 6, 50, 19}, RGB(0, 0, 0)));
}

}  // namespace
