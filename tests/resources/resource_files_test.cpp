// The generator's bitmaps and archive, read back from the files it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <string>
#include <vector>

#include "archive/file_kind.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | b.at(at + static_cast<std::size_t>(i));
  return value;
}

struct Colour {
  int red, green, blue;
  bool operator==(const Colour&) const = default;
};

// What a viewer reads from an uncompressed palette BMP.
struct Bmp {
  explicit Bmp(std::vector<std::uint8_t> file) : bytes(std::move(file)) {}
  int Width() const { return static_cast<int>(Le(bytes, 18, 4)); }
  int Height() const { return static_cast<int>(Le(bytes, 22, 4)); }
  int Depth() const { return static_cast<int>(Le(bytes, 28, 2)); }
  std::uint32_t Compression() const { return Le(bytes, 30, 4); }
  std::uint32_t ColoursUsed() const { return Le(bytes, 46, 4); }
  Colour Entry(std::uint32_t index) const {
    const std::size_t at = 14 + 40 + index * 4;
    return {bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)};
  }
  // Palette index of the pixel at (x, y), y counted from the top.
  int Index(int x, int y) const {
    const std::size_t rowBytes = (static_cast<std::size_t>(Width() * Depth()) + 31) / 32 * 4;
    const std::size_t row = static_cast<std::size_t>(Height() - 1 - y);
    const std::size_t bit = static_cast<std::size_t>(x * Depth());
    const std::uint8_t byte = bytes.at(Le(bytes, 10, 4) + row * rowBytes + bit / 8);
    return byte >> (8 - Depth() - bit % 8) & ((1 << Depth()) - 1);
  }
  Colour At(int x, int y) const { return Entry(static_cast<std::uint32_t>(Index(x, y))); }

  std::vector<std::uint8_t> bytes;
};

class GeneratedFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = new testsupport::TempFolder;
    folder = new fs::path(temp->path());
    const std::string command = std::string(PBRED_RESGEN) + " " + folder->string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete folder;
    delete temp;
  }
  static Bmp Load(const char* name) { return Bmp(ReadBytes(*folder / name)); }

  static testsupport::TempFolder* temp;
  static fs::path* folder;
};
testsupport::TempFolder* GeneratedFiles::temp = nullptr;
fs::path* GeneratedFiles::folder = nullptr;

constexpr int kBlackInk = 0;

// First and last columns of a cell that hold ink, or -1 when none does.
std::pair<int, int> InkColumns(const Bmp& strip, int kind) {
  int first = -1, last = -1;
  for (int x = 0; x < strip.Width(); ++x) {
    for (int row = 0; row < 11; ++row) {
      if (strip.Index(x, kind * 11 + row) == kBlackInk) {
        if (first < 0) first = x;
        last = x;
      }
    }
  }
  return {first, last};
}

bool RowHasInk(const Bmp& strip, int kind, int row) {
  for (int x = 0; x < strip.Width(); ++x) {
    if (strip.Index(x, kind * 11 + row) == kBlackInk) return true;
  }
  return false;
}

TEST_F(GeneratedFiles, KindStripIsA70By77MonochromeDib) {
  const Bmp strip = Load("kind_labels.bmp");
  EXPECT_EQ(strip.bytes.at(0), 'B');
  EXPECT_EQ(strip.bytes.at(1), 'M');
  EXPECT_EQ(strip.Width(), 70);
  EXPECT_EQ(strip.Height(), 77);
  EXPECT_EQ(strip.Depth(), 1);
  EXPECT_EQ(strip.Compression(), 0u);
  EXPECT_EQ(strip.ColoursUsed(), 2u);
  EXPECT_EQ(strip.Entry(0), (Colour{0, 0, 0}));
  EXPECT_EQ(strip.Entry(1), (Colour{255, 255, 255}));
}

TEST_F(GeneratedFiles, EachCellHoldsItsWordFromColumn12) {
  const Bmp strip = Load("kind_labels.bmp");
  struct Cell {
    int kind;
    int lastInk;  // -1: runs to the right edge
    bool descender;
  };
  const Cell cells[] = {{0, 54, false}, {1, -1, true}, {2, -1, true}, {3, -1, true},
                        {4, -1, false}, {5, -1, true}, {6, 69, true}};
  for (const Cell& cell : cells) {
    SCOPED_TRACE(std::string(archive::FileKindLabel(static_cast<std::uint16_t>(cell.kind))));
    const auto [first, last] = InkColumns(strip, cell.kind);
    EXPECT_EQ(first, 12);
    if (cell.lastInk >= 0) {
      EXPECT_EQ(last, cell.lastInk);
    }
    if (cell.kind != 6) {
      EXPECT_LE(last, 54);
    }
    // Ascenders reach the cell's first row; every letter fills the x-height.
    EXPECT_TRUE(RowHasInk(strip, cell.kind, 0));
    for (int row = 3; row <= 8; ++row) EXPECT_TRUE(RowHasInk(strip, cell.kind, row)) << row;
    EXPECT_EQ(RowHasInk(strip, cell.kind, 9), cell.descender);
    EXPECT_EQ(RowHasInk(strip, cell.kind, 10), cell.descender);
  }
}

TEST_F(GeneratedFiles, HypergraphicIsCutThreeColumnsIntoItsLastLetter) {
  const Bmp strip = Load("kind_labels.bmp");
  // Column 66 is the blank before the round letter, which fills 67 to 69.
  auto columnHasInk = [&](int x) {
    for (int row = 0; row < 11; ++row) {
      if (strip.Index(x, 66 + row) == kBlackInk) return true;
    }
    return false;
  };
  EXPECT_FALSE(columnHasInk(66));
  for (int x = 67; x <= 69; ++x) EXPECT_TRUE(columnHasInk(x)) << x;
}

TEST_F(GeneratedFiles, LampsAreRoundRimmedAndHighlightedOnLightGrey) {
  struct Lamp {
    const char* file;
    Colour fill;
  };
  const Lamp lamps[] = {{"lamp_red.bmp", {255, 0, 0}},
                        {"lamp_green.bmp", {0, 255, 0}},
                        {"lamp_blue.bmp", {0, 0, 255}}};
  const Colour ground{192, 192, 192};
  for (const Lamp& lamp : lamps) {
    SCOPED_TRACE(lamp.file);
    const Bmp bitmap = Load(lamp.file);
    EXPECT_EQ(bitmap.Width(), 13);
    EXPECT_EQ(bitmap.Height(), 13);
    EXPECT_EQ(bitmap.Depth(), 4);
    EXPECT_EQ(bitmap.ColoursUsed(), 16u);
    for (auto [x, y] : {std::pair{0, 0}, {12, 0}, {0, 12}, {12, 12}})
      EXPECT_EQ(bitmap.At(x, y), ground);
    EXPECT_EQ(bitmap.At(6, 6), lamp.fill);
    EXPECT_EQ(bitmap.At(4, 4), (Colour{255, 255, 255}));
    // The rim at the four outermost points is a dark shade of the fill.
    for (auto [x, y] : {std::pair{6, 0}, {0, 6}, {12, 6}, {6, 12}}) {
      const Colour rim = bitmap.At(x, y);
      EXPECT_NE(rim, ground);
      EXPECT_LE(std::max({rim.red, rim.green, rim.blue}), 128);
      EXPECT_EQ(rim.red > 0, lamp.fill.red > 0);
      EXPECT_EQ(rim.green > 0, lamp.fill.green > 0);
      EXPECT_EQ(rim.blue > 0, lamp.fill.blue > 0);
    }
  }
}

TEST_F(GeneratedFiles, ArchiveHoldsTheAboutPictureAsLhasaSeesIt) {
  const fs::path archive = *folder / "archiv.lzh";
  const std::vector<std::uint8_t> bytes = ReadBytes(archive);
  ASSERT_GT(bytes.size(), 22u);
  EXPECT_EQ(bytes.at(20), 0) << "header level";
  EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 7), "-lh5-");
  EXPECT_EQ(bytes.back(), 0) << "closing byte";

  const Bmp picture = Load("PIBREL.BMP");
  EXPECT_EQ(picture.Width(), 228);
  EXPECT_EQ(picture.Height(), 129);

  if (std::system("command -v lhasa >/dev/null") != 0) GTEST_SKIP() << "lhasa is not installed";
  const fs::path out = *folder / "unpacked";
  fs::create_directories(out);
  const std::string test = "lhasa t " + archive.string() + " >/dev/null";
  ASSERT_EQ(std::system(test.c_str()), 0);
  const std::string extract = "cd " + out.string() + " && lhasa xq " + archive.string();
  ASSERT_EQ(std::system(extract.c_str()), 0);
  const std::vector<fs::path> members{fs::directory_iterator(out), fs::directory_iterator()};
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(ReadBytes(members.front()), picture.bytes);
}

}  // namespace
