/*
 * Checks, on name strings alone, that a file's kind number comes from its extension, that an
 * extension test ignores letter case, and that each kind number has its label.
 */
#include "archive/file_kind.h"

#include <gtest/gtest.h>

namespace archive {
namespace {

TEST(FileKind, ByTheTextAfterTheLastDot) {
  struct Case {
    const char* name;
    uint16_t kind;
  };
  // The whole text after the last dot must match: "a.b.bmp" gives 5, but "PIC.BMP.LZH" and
  // "PIC.JPG " with its trailing blank give 0, the kind labelled "unknown".
  const Case cases[] = {
      {"PIC.JPG", 1},        {"pic.jpg", 1},   {"PIC.PAL", 2},      {"PIC.SEG", 3},
      {"PIC.MSK", 4},        {"PIC.BMP", 5},   {"PIC.SHG", 6},      {"a.b.bmp", 5},
      {"A.B.BMP", 5},        {".SHG", 6},      {"Pic.Shg", 6},      {"C:\\DIR\\PIC.MSK", 4},
      {"PIC.JPEG", 0},       {"PIC.JP", 0},    {"PIC.JPG ", 0},     {"PIC.", 0},
      {"PIC", 0},            {"", 0},          {".", 0},            {"PIC.BMP.LZH", 0},
      {"C:\\DIR.X\\PIC", 0}, {"PIC..BMP", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(FileKind(c.name), c.kind) << c.name;
}

TEST(FileKind, ExtensionFromTheLastDot) {
  struct Case {
    const char* name;
    bool lzh;
  };
  // The text from the last "." of the whole name, so a folder's dot counts.
  const Case cases[] = {
      {"PICS.LZH", true}, {"d:\\pics.lzh", true},           {"PICS.LZH.OLD", false},
      {"PICS", false},    {"D:\\WORK.LZH\\IMAGE", false}, {"PICS.LZ", false},
  };
  // "D:\\WORK.LZH\\IMAGE" fails because its text from the last dot is ".LZH\\IMAGE", not ".LZH".
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.name, ".LZH"), c.lzh) << c.name;
}

TEST(FileKind, LabelWords) {
  const std::string_view labels[] = {"unknown", "photo",  "palette",     "hotspots",
                                     "mask",    "bitmap", "hypergraphic"};
  // Labels are indexed by kind, so a new kind needs its word at that index, or this loop reads
  // past the array.
  for (uint16_t kind = 0; kind < kFileKindCount; ++kind) {
    EXPECT_EQ(FileKindLabel(kind), labels[kind]);
  }
  // 7 is the first number past the seven labels.
  EXPECT_EQ(FileKindLabel(7), "unknown");
  EXPECT_EQ(FileKindLabel(0xFFFF), "unknown");
}

}  // namespace
}  // namespace archive
