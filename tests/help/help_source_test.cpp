// The help source's rules: what a topic, its paragraphs and runs become, and
// the mistakes a help author gets told about, with their line.
#include "resources/help_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using resgen::Font;
using resgen::ParagraphKind;
using resgen::ParseHelpSource;

TEST(HelpSourceTest, TopicsParagraphsAndRuns) {
  const auto result = ParseHelpSource(
      "; a comment\n"
      ".help Caption\n"
      ".topic CONTENTS\n"
      ".title Contents\n"
      "See [the page](PAGE) for **all**\n"
      "of it.\n"
      "\n"
      ".topic PAGE 3001\n"
      ".title The page\n"
      "## Controls\n"
      "- **OK** ends [Baggage] work.\n"
      "- Second\n"
      "  item.\n");
  ASSERT_EQ(result.error, "");
  const auto& document = result.document;
  EXPECT_EQ(document.title, "Caption");
  ASSERT_EQ(document.topics.size(), 2u);
  const auto& contents = document.topics[0];
  EXPECT_EQ(contents.context, "CONTENTS");
  EXPECT_EQ(contents.mapNumber, 0u);
  ASSERT_EQ(contents.paragraphs.size(), 2u);
  EXPECT_EQ(contents.paragraphs[0].kind, ParagraphKind::title);
  EXPECT_EQ(contents.paragraphs[0].runs[0].text, "Contents");
  EXPECT_EQ(contents.paragraphs[0].runs[0].font, Font::title);
  const auto& runs = contents.paragraphs[1].runs;
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "See ");
  EXPECT_EQ(runs[1].text, "the page");
  EXPECT_EQ(runs[1].jumpTo, "PAGE");
  EXPECT_EQ(runs[2].text, " for ");
  EXPECT_EQ(runs[3].text, "all");
  EXPECT_EQ(runs[3].font, Font::bold);
  EXPECT_EQ(runs[4].text, " of it.") << "the next line carries the paragraph on";

  const auto& page = document.topics[1];
  EXPECT_EQ(page.mapNumber, 3001u);
  EXPECT_EQ(page.title, "The page");
  ASSERT_EQ(page.paragraphs.size(), 4u);
  EXPECT_EQ(page.paragraphs[1].kind, ParagraphKind::heading);
  EXPECT_EQ(page.paragraphs[1].runs[0].font, Font::heading);
  EXPECT_EQ(page.paragraphs[2].kind, ParagraphKind::item);
  EXPECT_EQ(page.paragraphs[2].runs[1].text, " ends [Baggage] work.");
  EXPECT_EQ(page.paragraphs[3].runs[0].text, "Second item.");
}

struct SourceCase {
  const char* source;
  const char* error;
  int line;
};

class HelpSourceErrorTest : public testing::TestWithParam<SourceCase> {};

TEST_P(HelpSourceErrorTest, NamesTheMistakeAndItsLine) {
  const auto result = ParseHelpSource(GetParam().source);
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
  EXPECT_EQ(result.line, GetParam().line);
}

const std::string kLongParagraph = ".help H\n.topic A\n.title T\n\n" + std::string(32001, 'x');

INSTANTIATE_TEST_SUITE_P(
    Mistakes, HelpSourceErrorTest,
    testing::Values(SourceCase{"", "no .topic", 0},
                    SourceCase{".topic A\n.title T\n", "no .help caption", 2},
                    SourceCase{".help\n", "caption of 1 to 50", 1},
                    SourceCase{".topic A\n.title T\n.title U\n", "a second .title", 3},
                    SourceCase{"text\n", "before the first .topic", 1},
                    SourceCase{".topic A\ntext\n", "has no .title", 2},
                    SourceCase{".topic A\n.title T\n.topic A\n", "a second .topic A", 3},
                    SourceCase{".topic A 1\n.title T\n.topic B 1\n", "number 1", 3},
                    SourceCase{".topic A 30x\n", "number \"30x\"", 1},
                    SourceCase{".topic A-B\n", "context name", 1},
                    SourceCase{".topic A\n.title T\n.bold x\n", "unknown command .bold", 3},
                    SourceCase{".topic A\n.title T\n**open\n", "\"**\" without its end", 3},
                    SourceCase{".topic A\n.title T\n[x](A\n", "without its \")\"", 3},
                    SourceCase{".help H\n.topic A\n.title T\n[x](B)\n\n", "which no .topic names",
                               4},
                    SourceCase{".topic A\n.title T\n.help H\n", ".help after", 3},
                    SourceCase{kLongParagraph.c_str(), "more than 32000", 5}));

}  // namespace
