// Archives exchanged with Debian's LZH tools: lhasa reads ours, and ours reads
// what jlha writes with level-0, level-1 and level-2 headers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arvox/archive_level0.h"
#include "arvox/archive_ops.h"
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

// An entry as lhasa lists it: method and name, folders with "/".
struct PeerEntry {
  std::string method;
  std::string name;
};

std::vector<PeerEntry> LhasaListing(const std::string& archive) {
  std::vector<PeerEntry> entries;
  std::FILE* pipe = popen(("lhasa vq '" + archive + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return entries;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // [system] packed original ratio method crc month day time name
    std::istringstream fields(line);
    std::string word, method, name;
    for (int i = 0; i < 9 && fields >> word; ++i) {
      if (i == 4) method = word;
    }
    // The start folder's entry ("lha a ARC .") has an empty name.
    std::getline(fields >> std::ws, name);
    if (!method.empty() && method[0] == '-') entries.push_back({method, name});
  }
  pclose(pipe);
  return entries;
}

// Every file below `folder` by its path there, with its bytes.
std::map<std::string, Bytes> FilesUnder(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).generic_string()] =
          ReadBytes(entry.path().string());
  }
  return files;
}

// The name the editor's list shows for an entry lhasa lists.
std::string ListedName(std::string name) {
  for (char& c : name) {
    c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

// Every header level and method jlha writes, with folders, without and of
// the start folder ".": our list shows what lhasa lists (at levels 1 and 2
// without the folder entries, at level 0 as stored), our test passes every
// member, and our extraction of every file, into its folders, gives lhasa's
// files and bytes.
TEST_F(InteropTest, JlhaArchivesOfEveryLevelAndMethodMatchLhasa) {
  if (!Installed("jlha") || !Installed("lhasa")) GTEST_SKIP() << "jlha or lhasa is not installed";
  std::filesystem::create_directories(Path("in/sub/inner"));
  std::string files;
  for (const Input& input : Inputs()) {
    WriteBytes(Path("in/" + input.name), input.bytes);
    files += " '" + input.name + "'";
  }
  WriteBytes(Path("in/sub/deep.txt"), Sample(5000, 1, 3));
  WriteBytes(Path("in/sub/inner/x.bin"), Sample(900, 2, 4));
  int round = 0;
  for (const char* level : {"0", "1", "2"}) {
    for (const char* method : {"o5", "o6", "o7", "z"}) {
      for (const char* folders : {"", " sub", " ."}) {
        // "." packs the start folder, all of it: levels 1 and 2 store
        // "./sub/", which lhasa lists and extracts as "sub/". Level 0 keeps
        // its names as stored.
        const bool start = std::string(folders) == " .";
        if (*level == '0' && start) continue;
        const std::string what = std::string("a") + level + method + folders;
        SCOPED_TRACE(what);
        const std::string archive = Path("peer" + std::to_string(++round) + ".lzh");
        ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a" + level + method + "q '" + archive +
                        "'" + (start ? "" : files) + folders),
                  0);
        const std::vector<PeerEntry> peer = LhasaListing(archive);
        ASSERT_FALSE(peer.empty());
        std::vector<std::string> expected;
        for (const PeerEntry& e : peer) {
          if (*level == '0' || e.method != "-lhd-") expected.push_back(ListedName(e.name));
        }
        EXPECT_EQ(arvox_test::ListedNames(archive), expected);

        std::uint32_t count = 0;
        const ArcError tested = arvox::TestArchive(archive.c_str(), &count);
        EXPECT_EQ(tested, ArcError::none);
        EXPECT_EQ(count, peer.size());
        const std::string ours = Path("ours" + std::to_string(round));
        const std::string theirs = Path("theirs" + std::to_string(round));
        std::filesystem::create_directory(ours);
        std::filesystem::create_directory(theirs);
        ASSERT_EQ(Shell("lhasa xqw='" + theirs + "' '" + archive + "'"), 0);
        // Every file, those in folders too, in one call, as lhasa names them.
        std::vector<const char*> names;
        for (const PeerEntry& e : peer) {
          if (e.method != "-lhd-") names.push_back(e.name.c_str());
        }
        EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), names.data(), names.size(), ours.c_str(),
                                        nullptr),
                  ArcError::none);
        EXPECT_EQ(FilesUnder(ours), FilesUnder(theirs));
        EXPECT_EQ(FilesUnder(ours).size(), names.size());
      }
    }
  }
}

// The files below `folder` with their paths in lower case, as archives of
// MS-DOS names compare.
std::map<std::string, Bytes> FilesUnderAnyCase(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (auto& [path, bytes] : FilesUnder(folder)) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    files[lower] = bytes;
  }
  return files;
}

// Members in folders of another packer's archive keep their folders through
// the rewriting in the editor's form and through a put back of the file
// extracted into its folders, which the editor's Edit/View does; lhasa lists
// and extracts them in their folders after each.
TEST_F(InteropTest, FoldersSurviveTheEditorsFormAndAPutBack) {
  if (!Installed("jlha") || !Installed("lhasa")) GTEST_SKIP() << "jlha or lhasa is not installed";
  std::filesystem::create_directories(Path("in/art/deep"));
  WriteBytes(Path("in/art/deep/one.bmp"), Sample(20000, 2, 1));
  WriteBytes(Path("in/art/two.bmp"), Sample(3000, 1, 2));
  WriteBytes(Path("in/top.bmp"), Sample(500, 0, 3));
  const std::string archive = Path("a.lzh");
  ASSERT_EQ(Shell("cd '" + Path("in") + "' && jlha a2q '" + archive + "' art top.bmp"), 0);
  std::filesystem::create_directory(Path("theirs"));
  ASSERT_EQ(Shell("lhasa xqw='" + Path("theirs") + "' '" + archive + "'"), 0);
  const std::map<std::string, Bytes> original = FilesUnder(Path("theirs"));
  ASSERT_EQ(original.size(), 3u);

  arvox::Level0Report report;
  ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
  EXPECT_EQ(report.foldersLeftOut, 2u);
  const std::vector<std::string> listed = arvox_test::ListedNames(archive);
  std::vector<std::string> peer;
  for (const PeerEntry& e : LhasaListing(archive)) peer.push_back(ListedName(e.name));
  EXPECT_EQ(listed, peer);
  EXPECT_EQ(listed, (std::vector<std::string>{"ART\\TWO.BMP", "ART\\DEEP\\ONE.BMP", "TOP.BMP"}));
  std::filesystem::create_directory(Path("converted"));
  ASSERT_EQ(Shell("lhasa xqw='" + Path("converted") + "' '" + archive + "'"), 0);
  EXPECT_EQ(FilesUnder(Path("converted")), original);

  // Written out by its listed name into a folder of its own, changed, and
  // added back from there by the relative path.
  std::filesystem::create_directory(Path("edit"));
  ASSERT_EQ(arvox::ExtractMember(archive.c_str(), "ART\\TWO.BMP", Path("edit").c_str()),
            ArcError::none);
  const std::string copy = Path("edit/") + arvox::LocalPath("ART\\TWO.BMP");
  ASSERT_EQ(ReadBytes(copy), Sample(3000, 1, 2));
  WriteBytes(copy, Sample(4000, 2, 9));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Path("edit"));
  const ArcError added = arvox::AddFile(archive.c_str(), arvox::LocalPath("ART\\TWO.BMP").c_str(),
                                        arvox::Naming::relativePath);
  std::filesystem::current_path(previous);
  ASSERT_EQ(added, ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive), listed);
  EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
  std::filesystem::create_directory(Path("after"));
  ASSERT_EQ(Shell("lhasa xqw='" + Path("after") + "' '" + archive + "'"), 0);
  std::map<std::string, Bytes> expected = FilesUnderAnyCase(Path("theirs"));
  expected["art/two.bmp"] = Sample(4000, 2, 9);
  EXPECT_EQ(FilesUnderAnyCase(Path("after")), expected);
}

// Headers jlha does not write, made by hand around stored data: level 3, the
// 64-bit sizes of extended header 0x42, OS-9/68k's short level-2 header and a
// self-extracting program. lhasa and our library read the same bytes.
TEST_F(InteropTest, HandMadeHeadersReadAsLhasaReadsThem) {
  if (!Installed("lhasa")) GTEST_SKIP() << "lhasa is not installed";
  const Bytes data = Sample(3000, 1, 5);
  const auto crc = arvox::Crc16Update(0, data.data(), data.size());
  const arvox_test::Fields stored{.method = "-lh0-",
                                  .packed = static_cast<std::uint32_t>(data.size()),
                                  .original = static_cast<std::uint32_t>(data.size()),
                                  .crc = crc};
  arvox_test::Fields os9 = stored;
  os9.system = 'K';
  const std::string big = arvox_test::Sizes64(data.size(), data.size());
  struct Case {
    const char* what;
    Bytes header;
    Bytes before;  // a program, for a self-extracting one
  };
  const Case cases[] = {
      {"level 3", arvox_test::Level3({{0x01, "DATA.TXT"}}, true, stored), {}},
      {"0x42 at level 2", arvox_test::Level2({{0x01, "DATA.TXT"}, {0x42, big}}, true, stored), {}},
      {"0x42 at level 3", arvox_test::Level3({{0x42, big}, {0x01, "DATA.TXT"}}, true, stored), {}},
      {"OS-9/68k", arvox_test::Level2({{0x01, "DATA.TXT"}}, true, os9), {}},
      {"self-extracting", arvox_test::Level2({{0x01, "DATA.TXT"}}, true, stored),
       Bytes{'M', 'Z', 0x90, 0, 's', 't', 'u', 'b', 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.before;
    bytes.insert(bytes.end(), c.header.begin(), c.header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.push_back(0);
    const std::string archive = Path("hand.lzh");
    WriteBytes(archive, bytes);
    std::filesystem::remove_all(Path("theirs"));
    std::filesystem::remove_all(Path("ours"));
    std::filesystem::create_directory(Path("theirs"));
    std::filesystem::create_directory(Path("ours"));
    EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
    ASSERT_EQ(Shell("lhasa xqw='" + Path("theirs") + "' '" + archive + "'"), 0);
    std::uint32_t count = 0;
    EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "DATA.TXT", Path("ours").c_str()),
              ArcError::none);
    EXPECT_EQ(ReadBytes(Path("ours/DATA.TXT")), data);
    EXPECT_EQ(ReadBytes(Path("theirs/DATA.TXT")), data);
    // The editor lists a program as one file.
    const std::string row = c.before.empty() ? "DATA.TXT" : arvox_test::Upper(archive);
    EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{row});
  }
}

}  // namespace
