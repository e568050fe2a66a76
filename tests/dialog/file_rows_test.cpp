#include "dialog/file_rows.h"

#include <gtest/gtest.h>

#include "tests/dialog/pixels.h"
#include "tests/dialog/test_dialog.h"
#include "tests/dialog/test_project.h"

namespace {

constexpr RECT kRow = {0, 30, 240, 45};
// Where the label lands in that row: x 170 to 239, y 32 to 42.
constexpr RECT kLabel = {170, 32, 240, 43};
constexpr RECT kName = {0, 30, 120, 45};
constexpr COLORREF kUnknown = RGB(192, 0, 0);

int RowOf(const TestDialog& dialog, int list, const char* text) {
  return static_cast<int>(SendMessageA(dialog.Item(list), LB_FINDSTRINGEXACT, -1,
                                       reinterpret_cast<LPARAM>(text)));
}

// The part of area that is not background.
RECT InkBounds(const Pixels& pixels, const RECT& area, COLORREF background) {
  RECT ink = {area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (pixels.At(x, y) != background) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink;
}

TEST(FileRowsTest, AnUnknownKindsLabelIsRedAtTheRowsRightEnd) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;A/CA;"});
  Pixels pixels(240, 60);
  const int row = RowOf(dialog, IDL_SELECTED_LIST, "CAT.XYZ");
  DrawThroughDialog(dialog.window, IDL_SELECTED_LIST, row, 0, kRow, pixels);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(pixels.At(5, 31), window);  // the whole row is filled
  const RECT ink = InkBounds(pixels, {120, 30, 240, 45}, window);
  EXPECT_GE(ink.left, kLabel.left);
  EXPECT_GE(ink.top, kLabel.top);
  EXPECT_LE(ink.bottom, kLabel.bottom);
  EXPECT_TRUE(pixels.Holds(kLabel, kUnknown));
  // The name is in the normal text colour: list 1008 is never grey.
  EXPECT_TRUE(pixels.Holds(kName, GetSysColor(COLOR_WINDOWTEXT)));
}

TEST(FileRowsTest, MembersTheSelectionTakesAreGreyInTheArchiveListAlsoWhenChosen) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;A;"});
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  struct RowCase {
    const char* name;
    UINT state;
    bool grey;
    COLORREF background;
  };
  const RowCase cases[] = {
      {"ANT.JPG", 0, true, GetSysColor(COLOR_WINDOW)},
      {"ANT.JPG", ODS_SELECTED, true, GetSysColor(COLOR_HIGHLIGHT)},
      {"BIRD.BMP", 0, false, GetSysColor(COLOR_WINDOW)},
      {"BIRD.BMP", ODS_SELECTED, false, GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.state);
    Pixels pixels(240, 60);
    DrawThroughDialog(dialog.window, IDL_ARCHIVE_LIST, RowOf(dialog, IDL_ARCHIVE_LIST, c.name),
                      c.state, kRow, pixels);
    EXPECT_EQ(pixels.At(kRow.right - 75, 31), c.background);
    EXPECT_EQ(pixels.Holds(kName, grey), c.grey);
    // A known kind's label takes the row's text colour.
    EXPECT_EQ(pixels.Holds(kLabel, grey), c.grey);
    EXPECT_FALSE(pixels.Holds(kLabel, kUnknown));
  }
}

TEST(FileRowsTest, ARequestForNoRowDrawsOnlyTheFocus) {
  TestProject project;
  TestDialog dialog({.control = "!PICS.LZH;;"});
  Pixels pixels(240, 60);
  DrawThroughDialog(dialog.window, IDL_SELECTED_LIST, -1, ODS_FOCUS, kRow, pixels);
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_EQ(InkBounds(pixels, {2, 32, 238, 43}, white).left, 238);  // inside: untouched
  EXPECT_LT(InkBounds(pixels, {0, 30, 240, 31}, white).left, 240);  // the focus's top edge
}

}  // namespace
