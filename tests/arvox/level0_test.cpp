// The conversion of other packers' archives to the editor's form, against
// archives that jlha writes at levels 1 and 2 with its methods and folders,
// read back by Debian's lhasa.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arvox/archive_level0.h"
#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"
#include "arvox/crc16.h"
#include "arvox/member_name.h"
#include "tests/arvox/level_headers.h"
#include "tests/arvox/peer_tools.h"
#include "tests/arvox/test_files.h"

namespace {

using arvox::ArcError;
using arvox_test::Bytes;
using arvox_test::ReadBytes;
using arvox_test::Sample;
using arvox_test::WriteBytes;

using arvox_test::Installed;
using arvox_test::Shell;

// What a member keeps through the conversion, and what it is stored as.
struct Stored {
  std::string name;
  std::uint32_t time = 0;
  std::uint32_t size = 0;
  std::uint16_t crc = 0;
  bool inEditorForm = false;
  bool folder = false;
};

std::vector<Stored> Members(const std::string& archive) {
  std::vector<Stored> members;
  arvox::ArchiveWalk walk;
  EXPECT_EQ(walk.Open(archive.c_str()), ArcError::none) << archive;
  EXPECT_EQ(walk.ForEach([&](const arvox::Member& m) {
              members.push_back({m.header.name, m.header.timeStamp, m.header.originalSize,
                                 m.header.crc, arvox::InEditorForm(m.header),
                                 std::memcmp(m.header.method, "-lhd-", 5) == 0});
              return ArcError::none;
            }),
            ArcError::none);
  return members;
}

// The files of the test's input folder, by the paths jlha is given.
struct Input {
  std::string path;
  Bytes bytes;
};

const std::vector<Input>& Inputs() {
  static const std::vector<Input> inputs = {
      {"text.txt", Sample(150000, 1)},
      {"noise.bin", Sample(40000, 0)},
      {"Picture.bmp", Sample(300000, 2)},
      {"empty.txt", {}},
      {"sub/deep.txt", Sample(5000, 1, 3)},
      {"sub/inner/one.bin", {'z'}},
  };
  return inputs;
}

class Level0Test : public arvox_test::TempDirTest {
 protected:
  void SetUp() override {
    if (!Installed("jlha") || !Installed("lhasa")) GTEST_SKIP() << "jlha or lhasa is missing";
    std::filesystem::create_directories(Path("in/sub/inner"));
    for (const Input& input : Inputs()) WriteBytes(Path("in/" + input.path), input.bytes);
  }

  // jlha's archive of the input folder's files, and of "sub" as a folder so
  // that its folder entries are stored too.
  std::string Jlha(const std::string& name, const std::string& options) {
    const std::string archive = Path(name);
    EXPECT_EQ(Shell("cd '" + Path("in") + "' && jlha " + options + "q '" + archive +
                    "' text.txt noise.bin Picture.bmp empty.txt sub"),
              0);
    return archive;
  }

  // No unfinished new archive, staged member or lock file.
  void ExpectNothingLeftBehind() const {
    for (const std::string& name : Listing())
      EXPECT_EQ(name.find(".~"), std::string::npos) << name;
  }

  // Whether lhasa tests the archive and extracts every input byte for byte.
  void ExpectLhasaExtractsEveryInput(const std::string& archive, const std::string& out) {
    EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
    std::filesystem::create_directory(Path(out));
    ASSERT_EQ(Shell("lhasa xqw='" + Path(out) + "' '" + archive + "'"), 0);
    for (const Input& input : Inputs())
      EXPECT_TRUE(ReadBytes(Path(out + "/" + input.path)) == input.bytes) << input.path;
  }
};

// Levels 0, 1 and 2 and each method jlha writes (-lh5-, -lh6-, -lh7-,
// stored), each with the folder entries of "sub".
const char* const kOptions[] = {"a1", "a2", "a1o6", "a2o6", "a1o7", "a2o7", "a2z", "a0", "a0o7"};

TEST_F(Level0Test, JlhaArchivesBecomeTheEditorsFormWithEveryFileWhole) {
  for (const char* options : kOptions) {
    SCOPED_TRACE(options);
    const std::string archive = Jlha(std::string(options) + ".lzh", options);
    const std::vector<Stored> before = Members(archive);
    arvox::Level0Report report;
    ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
    EXPECT_EQ(report.foldersLeftOut, 2u);  // sub/ and sub/inner/

    // The same files, in order, with their names joined by "\", their times,
    // sizes and CRCs; all level 0 and -lh5- or -lh0-.
    std::vector<Stored> files;
    for (Stored member : before) {
      if (member.folder) continue;
      for (char& c : member.name) c = c == '/' ? '\\' : c;
      files.push_back(member);
    }
    const std::vector<Stored> after = Members(archive);
    ASSERT_EQ(after.size(), files.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].name, files[i].name);
      EXPECT_EQ(after[i].time, files[i].time) << files[i].name;
      EXPECT_EQ(after[i].size, files[i].size) << files[i].name;
      EXPECT_EQ(after[i].crc, files[i].crc) << files[i].name;
      EXPECT_TRUE(after[i].inEditorForm) << files[i].name;
    }
    // The editor lists each of them, in archive order.
    std::vector<std::string> listed;
    for (const Stored& file : files) listed.push_back(arvox_test::Upper(file.name));
    EXPECT_EQ(arvox_test::ListedNames(archive), listed);
    ExpectLhasaExtractsEveryInput(archive, std::string("out-") + options);

    // Once in the form, it is left byte for byte, and the library changes it.
    const Bytes done = ReadBytes(archive);
    EXPECT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
    EXPECT_EQ(report.headersRewritten + report.repacked + report.foldersLeftOut, 0u);
    EXPECT_TRUE(ReadBytes(archive) == done);
    EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "NOISE.BIN"), ArcError::none);
  }
  ExpectNothingLeftBehind();
}

TEST_F(Level0Test, StoredMembersArePackedWhenThatIsSmaller) {
  const std::string archive = Jlha("stored.lzh", "a2z");
  ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), nullptr), ArcError::none);
  arvox::ArchiveWalk walk;
  ASSERT_EQ(walk.Open(archive.c_str()), ArcError::none);
  EXPECT_EQ(walk.ForEach([&](const arvox::Member& m) {
              const std::string name = m.header.name;
              const bool pays = name == "text.txt" || name == "Picture.bmp" ||
                                name == "sub\\deep.txt";
              EXPECT_STREQ(m.header.method, pays ? "-lh5-" : "-lh0-") << name;
              if (pays) {
                EXPECT_LT(m.header.packedSize, m.header.originalSize / 2) << name;
              }
              return ArcError::none;
            }),
            ArcError::none);
}

// The editor's list shows at most 38 name bytes; a longer name would be a row
// the author could not choose, so the archive is not changed at all.
TEST_F(Level0Test, ANameTheListCannotShowWholeIsRefusedWithTheName) {
  struct Case {
    std::string name;
    ArcError result;
  };
  const Case cases[] = {
      {std::string(34, 'n') + ".bmp", ArcError::none},           // 38 bytes
      {std::string(35, 'n') + ".bmp", ArcError::nameNotListed},  // 39 bytes
      {"sub/" + std::string(31, 'n') + ".bmp", ArcError::nameNotListed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(Path("long/sub"));
    WriteBytes(Path("long/text.txt"), Sample(2000, 1));
    WriteBytes(Path("long/" + c.name), Sample(3000, 1));
    const std::string archive = Path("long.lzh");
    std::filesystem::remove(archive);
    ASSERT_EQ(Shell("cd '" + Path("long") + "' && jlha a2q '" + archive + "' text.txt '" +
                    c.name + "'"),
              0);
    const Bytes before = ReadBytes(archive);
    arvox::Level0Report report;
    EXPECT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), c.result);
    if (c.result == ArcError::none) {
      EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
      continue;
    }
    std::string stored = c.name;
    for (char& ch : stored) ch = ch == '/' ? '\\' : ch;
    EXPECT_EQ(report.memberAtFault, stored);
    EXPECT_TRUE(ReadBytes(archive) == before);
  }
  ExpectNothingLeftBehind();
}

// Level 3, which jlha does not write: a hand-made member in a folder.
TEST_F(Level0Test, ALevel3ArchiveBecomesTheEditorsForm) {
  const Bytes data = Sample(5000, 1);
  arvox_test::Fields fields;
  fields.method = "-lh0-";
  fields.packed = fields.original = static_cast<std::uint32_t>(data.size());
  fields.crc = arvox::Crc16Update(0, data.data(), data.size());
  Bytes bytes =
      arvox_test::Level3({{0x01, "pic.bmp"}, {0x02, std::string("art\xFF")}}, true, fields);
  bytes.insert(bytes.end(), data.begin(), data.end());
  bytes.push_back(0);
  const std::string archive = Path("level3.lzh");
  WriteBytes(archive, bytes);
  arvox::Level0Report report;
  ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
  EXPECT_EQ(report.repacked, 1u);
  const std::vector<Stored> after = Members(archive);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].name, "art\\pic.bmp");
  EXPECT_TRUE(after[0].inEditorForm);
  EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
  std::filesystem::create_directory(Path("out3"));
  ASSERT_EQ(Shell("lhasa xqw='" + Path("out3") + "' '" + archive + "'"), 0);
  EXPECT_TRUE(ReadBytes(Path("out3/art/pic.bmp")) == data);
}

// Refusals of hand-made archives, each after a folder entry so that the
// archive is not in the editor's form: the list ends a name at a zero byte,
// which a level-2 name may hold; a method the library does not unpack.
TEST_F(Level0Test, AMemberThatCannotBeKeptIsRefusedByNameAndNothingChanges) {
  struct Case {
    std::string name;
    const char* method;
    ArcError result;
  };
  const Case cases[] = {
      {std::string("A\0B.TXT", 7), "-lh0-", ArcError::nameNotListed},
      {"OLD.BMP", "-lh3-", ArcError::methodUnsupported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    arvox::LzhHeader folder;
    std::memcpy(folder.method, "-lhd-", 6);
    folder.nameLength = 4;
    std::memcpy(folder.name, "DIR\\", 4);
    Bytes bytes(arvox::kMaxHeaderLength);
    bytes.resize(arvox::WriteLzhHeader(folder, bytes.data()));
    const Bytes member = arvox_test::OneMemberArchive(c.name, 0, {}, c.method);
    bytes.insert(bytes.end(), member.begin(), member.end());
    const std::string archive = Path("refused.lzh");
    WriteBytes(archive, bytes);
    arvox::Level0Report report;
    EXPECT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), c.result);
    EXPECT_EQ(report.memberAtFault, c.name);
    EXPECT_TRUE(ReadBytes(archive) == bytes);
    ExpectNothingLeftBehind();
  }
}

}  // namespace
