#include "controldata/selection_string.h"

#include <gtest/gtest.h>

#include <string>

namespace controldata {
namespace {

TEST(MatchSelection, TokensArePrefixesBeforeTheFirstSemicolon) {
  struct Case {
    std::string name, selection;
    uint16_t match;
  };
  const Case cases[] = {
      {"ABC01.BMP", "ABC", 1},
      {"ABC01.BMP", "abc", 0},
      {"ABC01.BMP", "ABC01.BMP", 1},
      {"ABC01.BMP", "ABC01.BMPX", 0},
      {"X.BMP", "A//X", 1},
      {"X.BMP", "A;X", 0},
      {"X.BMP", "", 0},
      {"X.BMP", "/", 0},
      {"X.BMP", ";X", 0},
      {"X.BMP", "/X/", 1},
      {"X.BMP", "A/B/X.B", 1},
      {"X.BMP", "X;", 1},
      {"*.BMP", "*", 1},  // "*" is an ordinary character here
      {"X.BMP", "*", 0},
      {"?.BMP", "?", 1},
      {"", "A", 0},
      {"\xC9T\xC9.BMP", "\xC9T", 1},  // bytes compared exactly
      {"\xC9T\xC9.BMP", "\xE9T", 0},
      // Only the first 199 characters of the selection count.
      {"A.BMP", std::string(198, '/') + "A", 1},
      {"A.BMP", std::string(199, '/') + "A", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchSelection(c.name, c.selection), c.match) << c.name << " in " << c.selection;
  }
}

TEST(AppendName, Outcomes) {
  const std::string text190(190, 'Q');
  struct Case {
    std::string selection, name;
    AppendOutcome outcome;
    std::string text;
  };
  const Case cases[] = {
      {"", "DEF.BMP", AppendOutcome::kAppended, "DEF.BMP"},
      {"ABC", "DEF.BMP", AppendOutcome::kAppended, "ABC/DEF.BMP"},
      {"ABC;X", "DEF.BMP", AppendOutcome::kAppended, "ABC;X/DEF.BMP"},
      {"ABC/", "DEF.BMP", AppendOutcome::kAppended, "ABC//DEF.BMP"},
      {"ABC", "ABC01.BMP", AppendOutcome::kAlreadySelected, "ABC"},
      {"*", "DEF.BMP", AppendOutcome::kAlreadySelected, "*"},
      {"*ABC", "DEF.BMP", AppendOutcome::kAlreadySelected, "*ABC"},
      {"abc", "ABC.BMP", AppendOutcome::kAppended, "abc/ABC.BMP"},
      // 190 + 8 + 2 = 200 fits (199 characters); one more does not.
      {text190, "DEF1.BMP", AppendOutcome::kAppended, text190 + "/DEF1.BMP"},
      {text190, "DEF12.BMP", AppendOutcome::kTooLong, text190},
      // The 2 is counted for an empty text too.
      {"", std::string(143, 'N'), AppendOutcome::kAppended, std::string(143, 'N')},
      {std::string(198, 'Q'), "", AppendOutcome::kAppended, std::string(198, 'Q') + "/"},
      {std::string(199, 'Q'), "", AppendOutcome::kTooLong, std::string(199, 'Q')},
      // A name is at most 143 characters.
      {"", std::string(150, 'N'), AppendOutcome::kAppended, std::string(143, 'N')},
      // A text past 199 characters is too long whatever the name, and stays as it was.
      {std::string(250, 'Q'), "A", AppendOutcome::kTooLong, std::string(250, 'Q')},
  };
  for (const Case& c : cases) {
    const AppendResult result = AppendName(c.selection, c.name);
    EXPECT_EQ(result.outcome, c.outcome) << c.name << " to " << c.selection;
    EXPECT_EQ(result.text, c.text) << c.name << " to " << c.selection;
  }
}

TEST(AppendName, AppendedNameIsSelected) {
  for (const char* selection : {"", "ABC", "A//B", "ABC;X"}) {
    const AppendResult result = AppendName(selection, "DEF.BMP");
    ASSERT_EQ(result.outcome, AppendOutcome::kAppended);
    EXPECT_LE(result.text.size(), 199u);
    EXPECT_EQ(AppendName(result.text, "DEF.BMP").outcome,
              std::string(selection).find(';') == std::string::npos
                  ? AppendOutcome::kAlreadySelected
                  : AppendOutcome::kAppended)
        << selection;
  }
}

TEST(RemoveNameTokens, DropsEveryTokenThatSelectsTheName) {
  struct Case {
    std::string name, selection, text;
  };
  const Case cases[] = {
      {"ABC01.BMP", "ABC/DEF/ABC01", "DEF"},
      {"ABC01.BMP", "ABC/DEF", "DEF"},
      {"XYZ.BMP", "A/", "A"},
      {"XYZ.BMP", "/A", "/A"},
      {"XYZ.BMP", "A//", "A/"},
      {"XYZ.BMP", "A//B", "A//B"},
      {"XYZ.BMP", "/", ""},
      {"XYZ.BMP", "", ""},
      {"XYZ.BMP", "*", "*"},
      {"*.BMP", "*/A", "A"},
      {"ABC.BMP", "ABC.BMP", ""},
      {"ABC.BMP", "AB;Q/ABC", "AB;Q"},  // ";" is an ordinary character here
      {"ABC.BMP", "X;A/B", "X;A/B"},
      {"ABC01.BMP", "abc/aBc0/DEF", "DEF"},  // letters compared without case
      {"ABC01.BMP", "ABC01.BMPX", "ABC01.BMPX"},
      {"\xC9T.BMP", "\xE9T/\xC9", "\xE9T"},  // other bytes compared exactly
      {"[A.BMP", "{A", "{A"},
      {"A.BMP", "A/" + std::string(197, 'B') + "/A", std::string(197, 'B')},
      // Only the first 199 characters take part.
      {"A.BMP", std::string(198, 'B') + "/A", std::string(198, 'B')},
  };
  for (const Case& c : cases) {
    const std::string text = RemoveNameTokens(c.name, c.selection);
    EXPECT_EQ(text, c.text) << c.name << " from " << c.selection;
    EXPECT_LE(text.size(), c.selection.size());
  }
}

TEST(RemoveNameTokens, RemovedNameIsNoLongerSelected) {
  for (const char* selection : {"ABC", "X/ABC01/ABC/Y", "abc/ABC0", "/ABC/", "A/ABC01.BMP/"}) {
    const std::string text = RemoveNameTokens("ABC01.BMP", selection);
    EXPECT_EQ(MatchSelection("ABC01.BMP", text), 0) << selection << " -> " << text;
  }
}

}  // namespace
}  // namespace controldata
