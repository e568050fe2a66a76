// The control library's readers: dialog templates, the name table and the
// About picture's archive.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arvox/archive_ops.h"
#include "kelvo/archiv_picture.h"
#include "kelvo/dialog_template.h"
#include "kelvo/name_table.h"
#include "resources/about_picture.h"
#include "resources/label_strip.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Word(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Dword(Bytes& out, std::uint32_t value) {
  Word(out, value & 0xFFFF);
  Word(out, value >> 16);
}
void Text(Bytes& out, const char* text) {
  for (; *text != '\0'; ++text) Word(out, static_cast<std::uint8_t>(*text));
  Word(out, 0);
}
void Align(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// A page-like template: a caption, a font, a predefined-class item and one
// whose class and title are given otherwise.
Bytes SampleTemplate() {
  Bytes t;
  Dword(t, 0x90C800C0);  // popup with caption and DS_SETFONT
  Dword(t, 0);
  Word(t, 2);
  for (std::uint16_t v : {13, 0, 296, 158}) Word(t, v);
  Word(t, 0);  // no menu
  Word(t, 0);  // no class
  Text(t, "&Files");
  Word(t, 8);
  Text(t, "MS Sans Serif");

  Align(t);
  Dword(t, 0x50A100D1);
  Dword(t, 0x200);
  for (std::uint16_t v : {13, 30, 122, 81}) Word(t, v);
  Word(t, 1007);
  Word(t, 0xFFFF);
  Word(t, 0x83);  // LISTBOX
  Text(t, "");
  Word(t, 0);

  Align(t);
  Dword(t, 0x50000000);
  Dword(t, 0);
  for (std::uint16_t v : {6, 6, 288, 148}) Word(t, v);
  Word(t, 0xFFFF);
  Text(t, "KELVO");
  Word(t, 0xFFFF);
  Word(t, 7);  // a title given as a resource number
  Word(t, 0);
  return t;
}

TEST(DialogTemplate, ReadsHeaderAndItems) {
  const Bytes bytes = SampleTemplate();
  kelvo::DialogTemplate page;
  ASSERT_TRUE(kelvo::ParseDialogTemplate(bytes.data(), bytes.size(), page));
  EXPECT_EQ(page.style, 0x90C800C0u);
  EXPECT_EQ(page.cx, 296);
  EXPECT_EQ(page.cy, 158);
  EXPECT_EQ(page.caption, u"&Files");
  ASSERT_EQ(page.items.size(), 2u);

  const kelvo::TemplateItem& list = page.items[0];
  EXPECT_EQ(list.style, 0x50A100D1u);
  EXPECT_EQ(list.exStyle, 0x200u);
  EXPECT_EQ(list.x, 13);
  EXPECT_EQ(list.y, 30);
  EXPECT_EQ(list.cx, 122);
  EXPECT_EQ(list.cy, 81);
  EXPECT_EQ(list.id, 1007);
  EXPECT_EQ(list.className, "LISTBOX");

  const kelvo::TemplateItem& other = page.items[1];
  EXPECT_EQ(other.id, 0xFFFF);
  EXPECT_EQ(other.className, "KELVO");
  EXPECT_TRUE(other.text.empty());
}

TEST(DialogTemplate, RefusesEveryCutShortCopyAndTheExtendedForm) {
  const Bytes bytes = SampleTemplate();
  for (std::size_t size = 0; size < bytes.size() - 1; ++size) {
    kelvo::DialogTemplate page;
    EXPECT_FALSE(kelvo::ParseDialogTemplate(bytes.data(), size, page)) << size;
  }
  Bytes extended = bytes;
  extended[0] = 1;  // dlgVer 1, signature 0xFFFF
  extended[1] = 0;
  extended[2] = 0xFF;
  extended[3] = 0xFF;
  kelvo::DialogTemplate page;
  EXPECT_FALSE(kelvo::ParseDialogTemplate(extended.data(), extended.size(), page));
}

Bytes SampleNameTable() {
  Bytes t;
  auto entry = [&](const char* name, std::uint16_t type, std::uint16_t id) {
    for (const char* c = name; *c != '\0'; ++c) t.push_back(static_cast<std::uint8_t>(*c));
    t.push_back(0);
    Word(t, type);
    Word(t, id);
  };
  entry("PG_BAGGAGE", 5, 1);
  entry("PG_BAGGAGE", 2, 11);
  entry("ARCHIV", 0xFF01, 7001);
  t.push_back(0);
  return t;
}

TEST(NameTable, FindsEachBindingByNameAndType) {
  const Bytes table = SampleNameTable();
  struct Case {
    const char* name;
    std::uint16_t type;
    std::uint16_t id;
  };
  const Case cases[] = {
      {"PG_BAGGAGE", 5, 1}, {"PG_BAGGAGE", 2, 11}, {"pg_baggage", 5, 1}, {"ARCHIV", 0xFF01, 7001},
      {"ARCHIV", 5, 0},     {"PG_FILES", 5, 0},    {"PG_BAGGAG", 5, 0},  {"", 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kelvo::FindNamedResource(table.data(), table.size(), c.name, c.type), c.id)
        << c.name << " " << c.type;
  }
}

TEST(NameTable, ACutShortTableBindsNothingBeyondItsEnd) {
  const Bytes table = SampleNameTable();
  // "ARCHIV" starts after two entries of 15 bytes each.
  for (std::size_t size = 0; size < 30 + 11; ++size) {
    EXPECT_EQ(kelvo::FindNamedResource(table.data(), size, "ARCHIV", 0xFF01), 0) << size;
  }
}

class PictureArchive : public testing::Test {
 protected:
  // An archive of one member made by the project's archive library.
  Bytes ArchiveOf(const Bytes& member) {
    const auto file = folder / "PICTURE.BMP";
    const auto archive = folder / "picture.lzh";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(member.data()),
               static_cast<std::streamsize>(member.size()));
    EXPECT_EQ(arvox::AddFile(archive.string().c_str(), file.string().c_str()),
              arvox::ArcError::none);
    std::ifstream in(archive, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testsupport::TempFolder temp;
  std::filesystem::path folder{temp.path()};
};

Bytes Compressible(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i / 97 % 7);
  return bytes;
}

Bytes Noise(std::size_t size) {
  Bytes bytes(size);
  std::uint32_t state = 12345;
  for (auto& b : bytes) {
    state = state * 1103515245 + 12345;
    b = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

TEST_F(PictureArchive, UnpacksPackedAndStoredMembers) {
  for (const Bytes& member : {Compressible(30000), Noise(500)}) {
    const Bytes archive = ArchiveOf(member);
    EXPECT_EQ(kelvo::UnpackFirstMember(archive.data(), archive.size()), member);
    std::filesystem::remove(folder / "picture.lzh");
  }
  // Any method the archive library reads: the stored member as -pm0-.
  Bytes archive = ArchiveOf(Noise(500));
  ASSERT_EQ(std::string(archive.begin() + 2, archive.begin() + 7), "-lh0-");
  archive[3] = 'p';
  archive[4] = 'm';
  archive[1] = static_cast<std::uint8_t>(archive[1] + 'p' - 'l' + 'm' - 'h');  // header checksum
  EXPECT_EQ(kelvo::UnpackFirstMember(archive.data(), archive.size()), Noise(500));
}

TEST_F(PictureArchive, DamagedArchivesGiveNothing) {
  const Bytes good = ArchiveOf(Compressible(30000));
  const std::size_t dataStart = good[0] + 2u;
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  Bytes flippedData = good;
  flippedData[dataStart + 40] ^= 0x55;
  Bytes otherMethod = good;
  otherMethod[5] = '9';                                                    // -lh9-
  otherMethod[1] = static_cast<std::uint8_t>(otherMethod[1] + '9' - '5');  // header checksum
  const Damage cases[] = {
      {"empty", {}},
      {"end mark only", {0}},
      {"header cut", Bytes(good.begin(), good.begin() + 10)},
      {"data cut", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(dataStart + 20))},
      {"data changed", flippedData},
      {"unknown method", otherMethod},
  };
  for (const Damage& damage : cases) {
    EXPECT_TRUE(kelvo::UnpackFirstMember(damage.bytes.data(), damage.bytes.size()).empty())
        << damage.what;
  }
}

void Put32(Bytes& file, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) file.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(BitmapFile, OnlyAWholeUncompressedBitmapCanBeDrawn) {
  const Bytes picture = resgen::BmpFileBytes(resgen::AboutPicture());
  const Bytes strip = resgen::BmpFileBytes(resgen::KindLabelStrip());
  struct Case {
    const char* what;
    Bytes file;
    bool drawable;
  };
  auto changed = [](Bytes file, std::size_t at, std::uint32_t value) {
    Put32(file, at, value);
    return file;
  };
  const Case cases[] = {
      {"8 bits", picture, true},
      {"1 bit", strip, true},
      {"top-down rows", changed(picture, 22, static_cast<std::uint32_t>(-129)), true},
      {"one byte short", Bytes(picture.begin(), picture.end() - 1), false},
      {"headers only", Bytes(picture.begin(), picture.begin() + 54), false},
      {"not BM", changed(picture, 0, 0x0000'5842), false},
      {"rows start past the end", changed(picture, 10, 0xFFFF'FFF0), false},
      {"rows start inside the colour table", changed(picture, 10, 60), false},
      {"run-length packed", changed(picture, 30, 1), false},
      {"no rows", changed(picture, 22, 0), false},
      {"taller than the file", changed(picture, 22, 4000), false},
      {"huge colour table", changed(picture, 46, 0x4000'0000), false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(kelvo::IsWholeBitmapFile(c.file), c.drawable) << c.what;
}

}  // namespace
