#include "dialog/messages.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/dialog/test_dialog.h"
#include "tests/support/ui_script.h"

namespace {

constexpr char kNoBaggage[] = "No file selected from [Baggage].";
constexpr char kTooManyColours[] =
    "Too many colors selected for dithering. You may only select up to 236 colors";
constexpr char kTooLong[] =
    "The embedded window control string is too long.\n"
    "Please reduce the size of the file selection string and/or the macro string.";

TEST(LoadTextTest, TwoTextsStayValidAndTheThirdOverwritesTheFirst) {
  UseOwnResources();
  const char* first = LoadText(IDS_NO_BAGGAGE_FILE);
  const char* second = LoadText(IDS_TOO_MANY_COLOURS);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first, kNoBaggage);
  EXPECT_STREQ(second, kTooManyColours);

  const char* third = LoadText(IDS_STRING_TOO_LONG);
  EXPECT_EQ(third, first);
  EXPECT_STREQ(third, kTooLong);
  EXPECT_STREQ(second, kTooManyColours);
}

TEST(LoadTextTest, AnAbsentIdGivesItsOwnNotice) {
  UseOwnResources();
  EXPECT_STREQ(LoadText(2999), "String Id not found");
  EXPECT_STREQ(LoadText(IDS_NO_BAGGAGE_FILE), kNoBaggage);
}

struct MessageCase {
  WORD id;
  const char* text;
};

class ShowMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ShowMessageTest, ShowsTheTextUnderPibrelWithAnOkButtonAndNoIcon) {
  UseOwnResources();
  UiScript ui;
  const HWND owner = GetDesktopWindow();
  ShowMessage(owner, GetParam().id);
  ASSERT_EQ(ui.Calls().size(), 1u);
  const UiCall& box = ui.Calls()[0];
  EXPECT_EQ(box.function, "MessageBox");
  EXPECT_EQ(box.owner, owner);
  EXPECT_EQ(box.text, GetParam().text);
  EXPECT_EQ(box.caption, "Pibrel");
  EXPECT_EQ(box.kind, static_cast<UINT>(MB_OK));
}

INSTANTIATE_TEST_SUITE_P(Texts, ShowMessageTest,
                         testing::Values(MessageCase{IDS_TOO_MANY_COLOURS, kTooManyColours},
                                         MessageCase{IDS_STRING_TOO_LONG, kTooLong},
                                         MessageCase{2999, "String Id not found"}));

}  // namespace
