#include "host/project_file.h"

#include <gtest/gtest.h>

#include <string>

namespace pbhost {
namespace {

std::string AllBytesButNulAndNewline() {
  std::string s;
  for (int b = 1; b < 256; ++b)
    if (b != '\n') s += static_cast<char>(b);
  return s;
}

TEST(ProjectFile, WrittenProjectReadsBackTheSame) {
  Project project;
  project.bufferSize = 4096;
  const std::string strings[] = {
      "",
      "!PICS.LZH;BIRD;6/0/1/100",
      "!PICS.LZH;;;;A(1~2)",
      "  leading and trailing spaces  ",
      "\t tab \t",
      "quote \" and backslash \\ and \\x41 written out",
      "carriage\rreturn",
      "# not a comment",
      "\xE9t\xE9 \xFF\x80",
      AllBytesButNulAndNewline(),
  };
  std::uint16_t placement = 0;
  for (const std::string& s : strings) project.windows.push_back({placement++, s});
  project.windows.push_back({65535, "x"});
  project.pending = {"NEW.LZH", "odd name \"q\".jpg"};

  ProjectParse parse = ParseProject(WriteProject(project));
  EXPECT_TRUE(parse.errors.empty()) << parse.errors.front().message;
  EXPECT_EQ(parse.project, project);
}

TEST(ProjectFile, HandEditedLinesAreRead) {
  ProjectParse parse = ParseProject(
      "# my project\r\n"
      "\r\n"
      "   BUFFER   512  \r\n"
      "\t# indented comment\n"
      "  Window  LEFT   \"!A.LZH;X;\"   \n"
      "window right \"\\x3B;\"\n"
      "window 1 \"one\"\n"
      "Pending \"LATER.LZH\"\n"
      "pending \"later.lzh\"\n"
      "window character \"last line without newline\"");
  EXPECT_TRUE(parse.errors.empty());
  EXPECT_EQ(parse.project.bufferSize, 512);
  ASSERT_EQ(parse.project.windows.size(), 4u);
  EXPECT_EQ(parse.project.windows[0], (EmbeddedWindow{1, "!A.LZH;X;"}));
  EXPECT_EQ(parse.project.windows[1], (EmbeddedWindow{2, ";;"}));
  EXPECT_EQ(parse.project.windows[2], (EmbeddedWindow{1, "one"}));
  EXPECT_EQ(parse.project.windows[3], (EmbeddedWindow{0, "last line without newline"}));
  EXPECT_EQ(parse.project.pending, std::vector<std::string>{"LATER.LZH"});
}

TEST(ProjectFile, NoBufferLineMeans256) {
  EXPECT_EQ(ParseProject("window left \"x\"\n").project.bufferSize, 256);
}

struct BadLine {
  const char* line;
  const char* message;  // part of the report
};

class ProjectFileBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(ProjectFileBadLine, IsReportedWithItsLineNumber) {
  const BadLine& bad = GetParam();
  std::string text = "# first\nbuffer 256\nwindow left \"good\"\n" + std::string(bad.line) +
                     "\nwindow right \"after\"\n";
  ProjectParse parse = ParseProject(text);
  ASSERT_EQ(parse.errors.size(), 1u) << bad.line;
  EXPECT_EQ(parse.errors[0].line, 4);
  EXPECT_NE(parse.errors[0].message.find(bad.message), std::string::npos)
      << parse.errors[0].message;
  // The lines around it are still read.
  ASSERT_EQ(parse.project.windows.size(), 2u);
  EXPECT_EQ(parse.project.windows[1].control, "after");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectFileBadLine,
    testing::Values(BadLine{"windows left \"x\"", "unknown line"},
                    BadLine{"window top \"x\"", "placement"},
                    BadLine{"window 65536 \"x\"", "placement"},
                    BadLine{"window left x", "double quotes"},
                    BadLine{"window left", "double quotes"},
                    BadLine{"window left \"open", "closing double quote is missing"},
                    BadLine{"window left \"ends in escape\\", "closing double quote is missing"},
                    BadLine{"window left \"a\" b", "after the closing double quote"},
                    BadLine{"window left \"\\q\"", "unknown escape \\q"},
                    BadLine{"window left \"\\x4\"", "two hexadecimal digits"},
                    BadLine{"window left \"\\x00\"", "NUL"},
                    BadLine{"buffer 5", "buffer size"},
                    BadLine{"buffer 65536", "buffer size"},
                    BadLine{"buffer 12k", "buffer size"},
                    BadLine{"buffer 300", "given twice"},
                    BadLine{"pending \"..\"", "not a baggage file name"},
                    BadLine{"pending \"A\\\\B.LZH\"", "not a baggage file name"},
                    BadLine{"pending \"C:X.LZH\"", "not a baggage file name"}));

TEST(ProjectFile, ARawNulByteIsReported) {
  ProjectParse parse = ParseProject(std::string("window left \"a\0b\"\n", 18));
  ASSERT_EQ(parse.errors.size(), 1u);
  EXPECT_EQ(parse.errors[0].line, 1);
}

}  // namespace
}  // namespace pbhost
