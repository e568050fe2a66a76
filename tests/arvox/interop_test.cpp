// Archives exchanged with Debian's LZH tools: lhasa reads ours, and ours reads
// what jlha writes with level-0, level-1 and level-2 headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arvox/archive_level0.h"
#include "arvox/archive_ops.h"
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

struct Input {
  std::string name;
  Bytes bytes;
};

std::vector<Input> Inputs() {
  return {{"empty.txt", {}},
          {"noise.bin", Sample(40000, 0)},
          {"text.txt", Sample(150000, 1)},
          {"Picture.bmp", Sample(300000, 2)},
          {"one.bin", {'z'}}};
}


class InteropTest : public arvox_test::TempDirTest {};

TEST_F(InteropTest, LhasaTestsAndExtractsOurArchives) {
  if (!Installed("lhasa")) GTEST_SKIP() << "lhasa is not installed";
  const std::string archive = Path("ours.lzh");
  std::filesystem::create_directory(Path("in"));
  for (const Input& input : Inputs()) {
    WriteBytes(Path("in/" + input.name), input.bytes);
    ASSERT_EQ(arvox::AddFile(archive.c_str(), Path("in/" + input.name).c_str()), ArcError::none);
  }
  // A replacement and a deletion, so that rewritten archives are checked too.
  WriteBytes(Path("in/text.txt"), Sample(120000, 1, 9));
  ASSERT_EQ(arvox::AddFile(archive.c_str(), Path("in/text.txt").c_str()), ArcError::none);
  ASSERT_EQ(arvox::DeleteMember(archive.c_str(), "ONE.BIN"), ArcError::none);

  EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
  std::filesystem::create_directory(Path("out"));
  ASSERT_EQ(Shell("lhasa xqw='" + Path("out") + "' '" + archive + "'"), 0);
  for (const Input& input : Inputs()) {
    if (input.name == "one.bin") {
      EXPECT_FALSE(std::filesystem::exists(Path("out/one.bin")));
      continue;
    }
    EXPECT_EQ(ReadBytes(Path("out/" + input.name)), ReadBytes(Path("in/" + input.name)))
        << input.name;
  }
}

TEST_F(InteropTest, WeListAndExtractJlhaArchives) {
  if (!Installed("jlha")) GTEST_SKIP() << "jlha is not installed";
  std::filesystem::create_directory(Path("in"));
  std::string files;
  for (const Input& input : Inputs()) {
    WriteBytes(Path("in/" + input.name), input.bytes);
    files += " '" + input.name + "'";
  }
  const std::string archive = Path("peer.lzh");
  ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a0 '" + archive + "'" + files), 0);

  std::vector<std::string> expected;
  for (const Input& input : Inputs()) {
    std::string upper = input.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    expected.push_back(upper);
  }
  // The last member lies within 60 bytes of the end and is listed all the same.
  EXPECT_EQ(arvox_test::ListedNames(archive), expected);

  std::uint32_t count = 0;
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
  EXPECT_EQ(count, Inputs().size());
  std::filesystem::create_directory(Path("out"));
  for (const Input& input : Inputs()) {
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), input.name.c_str(), Path("out").c_str()),
              ArcError::none)
        << input.name;
    EXPECT_EQ(ReadBytes(Path("out/" + input.name)), input.bytes) << input.name;
  }
}

TEST_F(InteropTest, ReadsJlhaLevel1And2ArchivesAndRewritesThemAsLevel0) {
  if (!Installed("jlha") || !Installed("lhasa")) GTEST_SKIP() << "jlha or lhasa is not installed";
  std::filesystem::create_directories(Path("in/sub"));
  std::string files = " sub/deep.txt";
  WriteBytes(Path("in/sub/deep.txt"), Sample(5000, 1, 3));
  for (const Input& input : Inputs()) {
    WriteBytes(Path("in/" + input.name), input.bytes);
    files += " '" + input.name + "'";
  }
  // A folder named on the command line is stored as a folder entry too.
  const std::string folders = Path("folders.lzh");
  ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a2q '" + folders + "' sub"), 0);
  std::uint32_t entries = 0;
  EXPECT_EQ(arvox::TestArchive(folders.c_str(), &entries), ArcError::none);
  EXPECT_EQ(entries, 2u);

  const std::string level0 = Path("level0.lzh");
  ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a0q '" + level0 + "'" + files), 0);
  for (const char* level : {"1", "2"}) {
    SCOPED_TRACE(level);
    const std::string archive = Path(std::string("level") + level + ".lzh");
    ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a" + level + "q '" + archive + "'" + files),
              0);
    std::uint32_t count = 0;
    EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
    EXPECT_EQ(count, Inputs().size() + 1);
    const std::string out = Path(std::string("out") + level);
    std::filesystem::create_directory(out);
    for (const Input& input : Inputs()) {
      EXPECT_EQ(arvox::ExtractMember(archive.c_str(), input.name.c_str(), out.c_str()),
                ArcError::none)
          << input.name;
      EXPECT_EQ(ReadBytes(out + "/" + input.name), input.bytes) << input.name;
    }
    // Changes refuse what the editor cannot list, until it is rewritten.
    const Bytes before = ReadBytes(archive);
    EXPECT_EQ(arvox::AddFile(archive.c_str(), Path("in/one.bin").c_str()), ArcError::headerLevel);
    EXPECT_EQ(ReadBytes(archive), before);

    arvox::Level0Report report;
    ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
    EXPECT_EQ(report.headersRewritten + report.repacked, Inputs().size() + 1);
    // The very bytes jlha writes at level 0: names with "\", times, CRCs, and
    // the stored members stored again, since packing does not pay for them.
    EXPECT_TRUE(ReadBytes(archive) == ReadBytes(level0));
    EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
    EXPECT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
    EXPECT_EQ(report.headersRewritten + report.repacked, 0u);
    EXPECT_EQ(arvox::AddFile(archive.c_str(), Path("in/one.bin").c_str()), ArcError::none);
  }
}

}  // namespace
