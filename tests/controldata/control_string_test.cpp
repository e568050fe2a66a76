#include "controldata/control_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace controldata {
namespace {

ControlSettings Pics() {
  ControlSettings settings;
  settings.archive = "PICS.LZH";
  settings.selection = "BIRD";
  return settings;
}

TEST(BuildControlString, FieldsAndNumbers) {
  struct Case {
    const char* what;
    void (*change)(ControlSettings&);
    const char* text;
  };
  const Case cases[] = {
      {"defaults", [](ControlSettings&) {}, "!PICS.LZH;BIRD;"},
      {"macro", [](ControlSettings& s) { s.macro = "A(1,2)"; }, "!PICS.LZH;BIRD;;;A(1~2)"},
      {"play once, rate 100",
       [](ControlSettings& s) { s.flags = FLAG_PLAY_ONCE; s.advanceRate = 100; },
       "!PICS.LZH;BIRD;6/0/1/100"},
      {"with red transparent",
       [](ControlSettings& s) { s.flags = FLAG_PLAY_ONCE; s.advanceRate = 100; s.colourIndex = 13; },
       "!PICS.LZH;BIRD;6/0/1/100/255/0/0"},
      {"black transparent alone", [](ControlSettings& s) { s.colourIndex = 1; },
       "!PICS.LZH;BIRD;6/0/0/0/0/0/0"},
      {"no palette", [](ControlSettings& s) { s.paletteLevels = 0; }, "!PICS.LZH;BIRD;0/0/0/0"},
      {"extra colours", [](ControlSettings& s) { s.extraColours = 20; }, "!PICS.LZH;BIRD;6/20/0/0"},
      {"numbers and macro",
       [](ControlSettings& s) { s.advanceRate = 65535; s.macro = "M"; },
       "!PICS.LZH;BIRD;6/0/0/65535;;M"},
      {"star selection", [](ControlSettings& s) { s.selection = "*"; }, "!PICS.LZH;;"},
      {"star prefix", [](ControlSettings& s) { s.selection = "*ABC/DEF"; }, "!PICS.LZH;;"},
      {"empty selection", [](ControlSettings& s) { s.selection = ""; }, "!PICS.LZH;;"},
      {"selection unescaped", [](ControlSettings& s) { s.selection = "AB;C"; }, "!PICS.LZH;AB;C;"},
      {"hidden flag bits only", [](ControlSettings& s) { s.flags = 0xFFC0; }, "!PICS.LZH;BIRD;"},
      {"hidden bits dropped", [](ControlSettings& s) { s.flags = 0xFFFF; }, "!PICS.LZH;BIRD;6/0/63/0"},
      {"colour index past the table", [](ControlSettings& s) { s.colourIndex = 17; }, "!PICS.LZH;BIRD;"},
      {"negative colour index", [](ControlSettings& s) { s.colourIndex = -1; }, "!PICS.LZH;BIRD;"},
      {"macro with tilde", [](ControlSettings& s) { s.macro = "a~b,c"; }, "!PICS.LZH;BIRD;;;a~b~c"},
  };
  for (const Case& c : cases) {
    ControlSettings settings = Pics();
    c.change(settings);
    const BuiltControlString built = BuildControlString(settings, 256, true);
    EXPECT_EQ(built.text, c.text) << c.what;
    EXPECT_TRUE(built.meetsLengthLimit) << c.what;
  }
}

TEST(BuildControlString, TakesArchiveAndSelectionToTheirAreas) {
  ControlSettings settings = Pics();
  settings.archive = std::string(150, 'A');
  settings.selection = std::string(250, 'S');
  const BuiltControlString built = BuildControlString(settings, 65535, true);
  EXPECT_EQ(built.text, "!" + std::string(143, 'A') + ";" + std::string(199, 'S') + ";");
}

// PICS.LZH;BIRD; is 14 characters: n = 14, so with 256 bytes a macro of 182
// characters gives n + m = 196 and one of 183 gives 197.
TEST(BuildControlString, LengthLimit) {
  struct Case {
    std::size_t macroLength;
    uint16_t bufferSize;
    bool meets;
  };
  const Case cases[] = {
      {182, 256, true}, {183, 256, false}, {0, 74, true}, {0, 73, false},
      {1, 75, true},    {1, 74, false},    {0, 0, false}, {65000, 65535, true},
  };
  for (const Case& c : cases) {
    ControlSettings settings = Pics();
    settings.macro = std::string(c.macroLength, 'x');
    const BuiltControlString built = BuildControlString(settings, c.bufferSize, true);
    EXPECT_EQ(built.meetsLengthLimit, c.meets) << c.macroLength << " in " << c.bufferSize;
    EXPECT_EQ(MeetsLengthLimit(14, c.macroLength, c.bufferSize), c.meets);
    const std::string expected =
        "!PICS.LZH;BIRD;" +
        (c.meets && c.macroLength > 0 ? ";;" + settings.macro : std::string());
    EXPECT_EQ(built.text, expected) << c.macroLength << " in " << c.bufferSize;
  }
}

TEST(BuildControlString, StringThatMeetsTheLimitFitsTheBufferWithItsTag) {
  for (uint16_t bufferSize : {60, 74, 100, 256, 1000}) {
    for (std::size_t m = 0; m < bufferSize; ++m) {
      ControlSettings settings = Pics();
      settings.macro = std::string(m, ',');
      settings.colourIndex = 16;
      const BuiltControlString built = BuildControlString(settings, bufferSize, true);
      if (!built.meetsLengthLimit) continue;
      // "PIBR", NUL, the string, NUL.
      EXPECT_LE(5 + built.text.size() + 1, bufferSize) << m << " in " << bufferSize;
      EXPECT_EQ(built.text.substr(built.text.size() - m), std::string(m, '~'));
    }
  }
}

TEST(BuildControlString, PreviewCutsTheMacroToTheBuffer) {
  struct Case {
    std::size_t macroLength;
    uint16_t bufferSize;
    std::size_t kept;  // bufferSize - 14 - 57 at most
  };
  const Case cases[] = {
      {183, 256, 183},  // over the limit but within what the preview keeps
      {185, 256, 185}, {186, 256, 185}, {300, 256, 185},
      {10, 72, 1},     {10, 71, 0},     {10, 0, 0},
  };
  for (const Case& c : cases) {
    ControlSettings settings = Pics();
    for (std::size_t i = 0; i < c.macroLength; ++i) settings.macro += static_cast<char>('a' + i % 26);
    const BuiltControlString built = BuildControlString(settings, c.bufferSize, false);
    EXPECT_TRUE(built.meetsLengthLimit);
    EXPECT_EQ(built.text, "!PICS.LZH;BIRD;;;" + settings.macro.substr(0, c.kept))
        << c.macroLength << " in " << c.bufferSize;
  }
}

struct ParseCase {
  const char* text;
  const char* archive;
  const char* selection;
  GraphicOptions options;
  const char* macro;
};

GraphicOptions Numbers(std::initializer_list<uint16_t> values) {
  GraphicOptions options;
  std::size_t slot = 0;
  for (uint16_t value : values) OptionSlot(options, slot++) = value;
  return options;
}

void ExpectParsed(const ParseCase& c) {
  const ControlFields fields = ParseControlString(c.text);
  EXPECT_EQ(fields.archive, c.archive) << c.text;
  EXPECT_EQ(fields.selection, c.selection) << c.text;
  for (std::size_t slot = 0; slot < kOptionSlots; ++slot) {
    GraphicOptions got = fields.options;
    GraphicOptions want = c.options;
    EXPECT_EQ(OptionSlot(got, slot), OptionSlot(want, slot)) << c.text << " slot " << slot;
  }
  EXPECT_EQ(fields.macro, c.macro) << c.text;
}

TEST(ParseControlString, Fields) {
  const ParseCase cases[] = {
      {"!PICS.LZH;BIRD;", "PICS.LZH", "BIRD", {}, ""},
      {"!PICS.LZH;BIRD;;;A(1~2)", "PICS.LZH", "BIRD", {}, "A(1,2)"},
      {"!PICS.LZH;BIRD;6/0/1/100", "PICS.LZH", "BIRD", Numbers({6, 0, 1, 100}), ""},
      {"!PICS.LZH;BIRD;6/0/1/100/255/0/0", "PICS.LZH", "BIRD",
       Numbers({6, 0, 1, 100, 255, 0, 0}), ""},
      {"!PICS.LZH;BIRD;6/0/1/100;;A~B", "PICS.LZH", "BIRD", Numbers({6, 0, 1, 100}), "A,B"},
      {"PICS;BIRD", "PICS.LZH", "BIRD", {}, ""},
      {"PICS.JPG", "PICS.JPG", "", {}, ""},
      {"", ".LZH", "", {}, ""},
      {"!", ".LZH", "", {}, ""},
      {"!!A", "!A.LZH", "", {}, ""},
      {"!A.B.C;S", "A.B.C", "S", {}, ""},
      {"!DIR.X\\PICS;S", "DIR.X\\PICS", "S", {}, ""},
      {"!PICS.LZH;;", "PICS.LZH", "", {}, ""},
      {"!PICS.LZH;*;", "PICS.LZH", "*", {}, ""},
      // A ";" in the selection ends it; the rest is read as the later fields.
      {"!PICS.LZH;AB;C;", "PICS.LZH", "AB", Numbers({0}), ""},
      {"!PICS.LZH;AB;7;", "PICS.LZH", "AB", Numbers({7}), ""},
      {"!PICS.LZH;AB;C;6", "PICS.LZH", "AB", Numbers({0}), "6"},
      // What follows the numbers: one ";" is the list's own end, the next is skipped.
      // A ";" followed by more text does not end the list: it separates.
      {"!A.LZH;S;7;M", "A.LZH", "S", Numbers({7, 0}), ""},
      {"!A.LZH;S;7;8/9", "A.LZH", "S", Numbers({7, 8, 9}), ""},
      {"!A.LZH;S;7;;M", "A.LZH", "S", Numbers({7}), "M"},
      {"!A.LZH;S;7/;;M", "A.LZH", "S", Numbers({7}), ";M"},
      {"!A.LZH;S;;M", "A.LZH", "S", {}, "M"},
      {"!A.LZH;S;;;A;B~C", "A.LZH", "S", {}, "A;B,C"},
      {"!A.LZH;S;;;", "A.LZH", "S", {}, ""},
      // Numbers past the seventh are read and dropped.
      {"!A.LZH;S;1/2/3/4/5/6/7/8/9;;M", "A.LZH", "S", Numbers({1, 2, 3, 4, 5, 6, 7}), "M"},
      // Stored flag bits 6 to 15 are kept when parsed.
      {"!A.LZH;S;6/0/65535/0", "A.LZH", "S", Numbers({6, 0, 65535, 0}), ""},
  };
  for (const ParseCase& c : cases) ExpectParsed(c);
}

TEST(ParseControlString, FieldsThatOverrunTheirAreas) {
  const std::string dotted143 = std::string(139, 'A') + ".LZH";
  const std::string bare139(139, 'B');
  const std::string selection199(199, 'S');
  const std::string archive143 = "!" + dotted143 + ";X";
  const std::string archive144 = "!" + dotted143 + "Z;X;6/1";
  const std::string bare = "!" + bare139 + ";X";
  const std::string bare140 = "!" + bare139 + "B;X";
  const std::string sel199 = "!A.LZH;" + selection199 + ";5";
  const std::string sel250 = "!A.LZH;" + selection199 + std::string(51, 'T') + ";5;;M";
  const std::string bareExtended = bare139 + ".LZH";
  const ParseCase cases[] = {
      {archive143.c_str(), dotted143.c_str(), "X", {}, ""},
      {archive144.c_str(), "", "X", Numbers({6, 1}), ""},
      {bare.c_str(), bareExtended.c_str(), "X", {}, ""},
      {bare140.c_str(), "", "X", {}, ""},
      {sel199.c_str(), "A.LZH", selection199.c_str(), Numbers({5}), ""},
      {sel250.c_str(), "A.LZH", selection199.c_str(), Numbers({5}), "M"},
  };
  for (const ParseCase& c : cases) ExpectParsed(c);
}

TEST(ReadNumberList, SeparatorsAndWrap) {
  struct Case {
    const char* text;
    std::size_t stop;
    GraphicOptions options;
  };
  const Case cases[] = {
      {"6//0", 4, Numbers({6, 0, 0})},  // an empty number counts as 0
      {"6/", 2, Numbers({6})},          // a final separator adds nothing
      {"6/;", 2, Numbers({6})},         // and stops in front of the ";"
      {"6/0/1/100;;M", 10, Numbers({6, 0, 1, 100})},  // the ";" after it is consumed
      {";", 0, {}},
      {"", 0, {}},
      {"1a2 3-4", 7, Numbers({1, 2, 3, 4})},  // any non-digit separates
      {"-5", 2, Numbers({0, 5})},
      {"a;", 1, Numbers({0})},
      {"7;8", 3, Numbers({7, 8})},
      {"65535/65536/65537/70000", 23, Numbers({65535, 0, 1, 4464})},
      {"99999999999", 11, Numbers({59391})},  // wraps at every step
      {"007/0010", 8, Numbers({7, 10})},
      {"1/2/3/4/5/6/7/8/9/10;;X", 21, Numbers({1, 2, 3, 4, 5, 6, 7})},
  };
  for (const Case& c : cases) {
    GraphicOptions options;
    EXPECT_EQ(ReadNumberList(c.text, 0, options), c.stop) << c.text;
    for (std::size_t slot = 0; slot < kOptionSlots; ++slot) {
      GraphicOptions want = c.options;
      EXPECT_EQ(OptionSlot(options, slot), OptionSlot(want, slot)) << c.text << " slot " << slot;
    }
  }
}

TEST(ReadNumberList, StartsAtTheGivenPosition) {
  GraphicOptions options;
  EXPECT_EQ(ReadNumberList("A.LZH;S;3/4;;M", 8, options), 12u);
  EXPECT_EQ(options.paletteLevels, 3);
  EXPECT_EQ(options.extraColours, 4);
  EXPECT_EQ(options.flags, 0);
}

TEST(ControlString, BuildThenParseGivesTheFieldsBack) {
  struct Case {
    uint16_t levels, extra, flags, rate;
    int colour;
    const char* macro;
  };
  const Case cases[] = {
      {6, 0, 0, 0, 0, ""},          {0, 0, 0, 0, 0, "A(1,2)"},  {6, 0, 1, 100, 13, ""},
      {2, 20, 63, 65535, 16, "x~y"}, {3, 5, 8, 40, 1, "Go(\"a;b\")"},
  };
  for (const Case& c : cases) {
    ControlSettings settings = Pics();
    settings.paletteLevels = c.levels;
    settings.extraColours = c.extra;
    settings.flags = c.flags;
    settings.advanceRate = c.rate;
    settings.colourIndex = c.colour;
    settings.macro = c.macro;
    const ControlFields fields = ParseControlString(BuildControlString(settings, 256, true).text);
    EXPECT_EQ(fields.archive, "PICS.LZH");
    EXPECT_EQ(fields.selection, "BIRD");
    EXPECT_EQ(fields.options.paletteLevels, c.levels);
    EXPECT_EQ(fields.options.extraColours, c.extra);
    EXPECT_EQ(fields.options.flags, c.flags);
    EXPECT_EQ(fields.options.advanceRate, c.rate);
    EXPECT_EQ(TransparentIndex(fields.options), c.colour);
    std::string macro = c.macro;
    std::replace(macro.begin(), macro.end(), '~', ',');  // a "~" comes back as ","
    EXPECT_EQ(fields.macro, macro);
  }
}

TEST(ControlString, ColourOutsideTheTableIsNotBuiltAgain) {
  const ControlFields fields = ParseControlString("!PICS.LZH;BIRD;6/0/0/0/255/0/1");
  EXPECT_EQ(TransparentIndex(fields.options), 0);
  ControlSettings settings = Pics();
  settings.colourIndex = TransparentIndex(fields.options);
  EXPECT_EQ(BuildControlString(settings, 256, true).text, "!PICS.LZH;BIRD;");
}

}  // namespace
}  // namespace controldata
