#include "arvox/archive_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "arvox/lzh_header.h"
#include "tests/arvox/test_files.h"

#if defined(__linux__)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using arvox::ArcError;
using arvox_test::Bytes;
using arvox_test::ReadBytes;
using arvox_test::Sample;
using arvox_test::WriteBytes;

struct Listed {
  std::string name;
  std::uint32_t size;
  std::string method;
};

// The walk's context is 32 bits wide: too narrow for a pointer natively.
std::vector<Listed> g_listed;

std::uint16_t Collect(const std::uint8_t* header, std::uint32_t size, std::uint32_t,
                      const char* name, std::uint32_t) {
  g_listed.push_back({name, size, std::string(reinterpret_cast<const char*>(header + 2), 5)});
  return 0;
}

class ArchiveOpsTest : public arvox_test::TempDirTest {
 protected:
  std::vector<Listed> List(const std::string& archive) {
    g_listed.clear();
    archive::EnumArchive(archive.c_str(), nullptr, Collect, 0);
    return g_listed;
  }

  std::string AddSample(const std::string& archive, const std::string& name, const Bytes& bytes) {
    const std::string path = Path(name);
    WriteBytes(path, bytes);
    EXPECT_EQ(arvox::AddFile(archive.c_str(), path.c_str()), ArcError::none) << name;
    return path;
  }
};

TEST_F(ArchiveOpsTest, AddThenExtractGivesTheSameBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* method;
  };
  const Case cases[] = {
      {"empty.txt", {}, "-lh0-"},
      {"one.bin", {'x'}, "-lh0-"},
      {"noise.bin", Sample(70000, 0), "-lh0-"},
      {"text.txt", Sample(300000, 1), "-lh5-"},
      {"picture.bmp", Sample(200000, 2), "-lh5-"},
  };
  const std::string archive = Path("a.lzh");
  for (const Case& c : cases) AddSample(archive, c.name, c.bytes);
  const auto listed = List(archive);
  ASSERT_EQ(listed.size(), std::size(cases));
  std::filesystem::create_directory(Path("out"));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(listed[i].method, c.method) << c.name;
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), listed[i].name.c_str(), Path("out").c_str()),
              ArcError::none);
    EXPECT_EQ(ReadBytes(Path("out/") + listed[i].name), c.bytes) << c.name;
  }
  std::uint32_t count = 0;
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
  EXPECT_EQ(count, std::size(cases));
  // The archive ends with its one closing 0 byte.
  EXPECT_EQ(ReadBytes(archive).back(), 0);
}

TEST_F(ArchiveOpsTest, AddStoresTheLastPathComponentAndReplacesInPlace) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  std::filesystem::create_directory(Path("sub"));
  AddSample(archive, "sub/Logo.bmp", Sample(500, 1));
  AddSample(archive, "last.bmp", Sample(100, 1));
  ASSERT_EQ(arvox_test::ListedNames(archive), (std::vector<std::string>{"FIRST.BMP", "LOGO.BMP", "LAST.BMP"}));
  AddSample(archive, "LOGO.BMP", Sample(900, 2));
  EXPECT_EQ(arvox_test::ListedNames(archive), (std::vector<std::string>{"FIRST.BMP", "LOGO.BMP", "LAST.BMP"}));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "logo.bmp", Path("sub").c_str()), ArcError::none);
  EXPECT_EQ(ReadBytes(Path("sub/logo.bmp")), Sample(900, 2));
}

TEST_F(ArchiveOpsTest, AddFilesWritesOnceAsOneByOneWould) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "keep.bmp", Sample(100, 1));
  AddSample(archive, "Old.bmp", Sample(100, 1));
  std::filesystem::create_directory(Path("sub"));
  WriteBytes(Path("new.bmp"), Sample(300, 1, 1));
  WriteBytes(Path("sub/NEW.BMP"), Sample(300, 1, 2));
  WriteBytes(Path("old.bmp"), Sample(300, 1, 3));
  const std::string paths[] = {Path("new.bmp"), Path("old.bmp"), Path("sub/NEW.BMP")};
  const char* files[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str()};
  EXPECT_EQ(arvox::AddFiles(archive.c_str(), files, 3, nullptr), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive),
            (std::vector<std::string>{"KEEP.BMP", "OLD.BMP", "NEW.BMP"}));
  std::filesystem::create_directory(Path("out"));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "NEW.BMP", Path("out").c_str()), ArcError::none);
  EXPECT_EQ(ReadBytes(Path("out/NEW.BMP")), Sample(300, 1, 2));

  const Bytes before = ReadBytes(archive);
  const std::string missing = Path("missing.bmp");
  const char* withMissing[] = {paths[0].c_str(), missing.c_str()};
  std::size_t failed = 99;
  EXPECT_EQ(arvox::AddFiles(archive.c_str(), withMissing, 2, &failed), ArcError::fileOpen);
  EXPECT_EQ(failed, 1u);
  EXPECT_EQ(ReadBytes(archive), before);
}

TEST_F(ArchiveOpsTest, DeleteByNameOrByPath) {
  const std::string archive = Path("a.lzh");
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) AddSample(archive, name, Sample(300, 1));
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "B.BMP"), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive), (std::vector<std::string>{"A.BMP", "C.BMP"}));
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "D:\\PICS\\c.bmp"), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive), (std::vector<std::string>{"A.BMP"}));
  const Bytes before = ReadBytes(archive);
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "ZZZ"), ArcError::memberNotFound);
  EXPECT_EQ(ReadBytes(archive), before);
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "a.bmp"), ArcError::none);
  EXPECT_TRUE(arvox_test::ListedNames(archive).empty());
  EXPECT_EQ(ReadBytes(archive), Bytes{0});
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a.bmp", "a.lzh", "b.bmp", "c.bmp"}));
}

TEST_F(ArchiveOpsTest, EmptyFileIsAnEmptyArchive) {
  const std::string archive = Path("a.lzh");
  WriteBytes(archive, {});
  std::uint32_t count = 7;
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
  EXPECT_EQ(count, 0u);
  AddSample(archive, "x.bmp", Sample(10, 1));
  EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{"X.BMP"});
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
  EXPECT_EQ(count, 1u);
}

TEST_F(ArchiveOpsTest, ExtractRefusesNamesThatLeaveTheFolder) {
  // Stored names are written raw, as another tool could have written them.
  const char* names[] = {"..",      "../evil.bmp", "sub/x.bmp", "sub\\x.bmp", "\\x.bmp",
                         "/x.bmp",  "C:x.bmp",     "x.bmp:s",   "CON",        "nul.txt",
                         "com1.bmp", ". .",        "",          "a\tb"};
  std::filesystem::create_directory(Path("out"));
  for (const char* name : names) {
    arvox::LzhHeader header;
    std::memcpy(header.method, "-lh0-", 6);
    header.nameLength = static_cast<std::uint8_t>(std::strlen(name));
    std::memcpy(header.name, name, header.nameLength);
    Bytes raw(arvox::kMaxHeaderLength);
    raw.resize(arvox::WriteLzhHeader(header, raw.data()));
    raw.push_back(0);
    const std::string archive = Path("bad.lzh");
    WriteBytes(archive, raw);
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), name, Path("out").c_str()),
              ArcError::unsafeName)
        << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(Path("out")));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.lzh", "out"}));
}

TEST_F(ArchiveOpsTest, ExtractReplacesAnExistingFileOnlyWhenComplete) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "pic.bmp", Sample(50000, 2));
  std::filesystem::create_directory(Path("out"));
  WriteBytes(Path("out/pic.bmp"), {'o', 'l', 'd'});
  // A CRC that does not match: the existing file stays.
  Bytes broken = ReadBytes(archive);
  broken[22 + 7] ^= 0x01;  // the CRC's low byte, after the 7-byte name
  broken[1] = arvox::HeaderChecksum(broken.data(), broken[0] + 2);
  WriteBytes(Path("broken.lzh"), broken);
  EXPECT_EQ(arvox::ExtractMember(Path("broken.lzh").c_str(), "PIC.BMP", Path("out").c_str()),
            ArcError::crcMismatch);
  EXPECT_EQ(ReadBytes(Path("out/pic.bmp")), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "pic.bmp", Path("out").c_str()), ArcError::none);
  EXPECT_EQ(ReadBytes(Path("out/pic.bmp")), Sample(50000, 2));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "nope.bmp", Path("out").c_str()),
            ArcError::memberNotFound);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out")),
                          std::filesystem::directory_iterator()),
            1);
}

// Broken archives: each is refused by every operation with the same error,
// and changes to it leave it byte for byte.
TEST_F(ArchiveOpsTest, BrokenArchivesAreReportedAndLeftAlone) {
  const std::string good = Path("good.lzh");
  AddSample(good, "a.txt", Sample(4000, 1));
  AddSample(good, "b.bin", Sample(3000, 0));
  const Bytes bytes = ReadBytes(good);
  const std::size_t first = bytes[0] + 2;  // the first member's header length
  const std::uint32_t packed = bytes[7] | bytes[8] << 8;
  const std::size_t second = first + packed;  // where the second member starts

  const auto fixChecksum = [](Bytes& b, std::size_t at) {
    b[at + 1] = arvox::HeaderChecksum(b.data() + at, b[at] + 2);
  };
  struct Case {
    const char* what;
    Bytes archive;
    ArcError error;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated header", Bytes(bytes.begin(), bytes.begin() + second + 10),
                   ArcError::headerTruncated});
  cases.push_back({"truncated data", Bytes(bytes.begin(), bytes.begin() + second - 5),
                   ArcError::dataTruncated});
  {
    Bytes b = bytes;
    b[second + 10] = 0x7F;  // the second member's packed size, high byte
    fixChecksum(b, second);
    cases.push_back({"size past the end", b, ArcError::dataTruncated});
  }
  {
    Bytes b = bytes;
    b[second + 1] ^= 0x5A;
    cases.push_back({"bad checksum", b, ArcError::headerChecksum});
  }
  {
    Bytes b = bytes;
    b[second] = 10;
    cases.push_back({"header size below the fixed part", b, ArcError::headerTooSmall});
  }
  {
    Bytes b = bytes;
    b[second + 24 + 5] ^= 0xFF;  // a byte of the stored member's data
    cases.push_back({"bad CRC", b, ArcError::crcMismatch});
  }
  {
    Bytes b = bytes;
    for (std::size_t i = first; i < first + 12; ++i) b[i] = 0xFF;  // the -lh5- tables
    cases.push_back({"packed data", b, ArcError::dataCorrupt});
  }
  {
    Bytes b = bytes;
    b[second + 5] = '7';  // -lh7-
    fixChecksum(b, second);
    cases.push_back({"unknown method", b, ArcError::methodUnsupported});
  }
  {
    Bytes b = bytes;
    b[second + 20] = 3;  // levels 1 and 2 are read
    fixChecksum(b, second);
    cases.push_back({"level 3", b, ArcError::headerLevel});
  }
  const std::string added = Path("new.bmp");
  WriteBytes(added, Sample(100, 1));
  for (const Case& c : cases) {
    const std::string archive = Path("broken.lzh");
    WriteBytes(archive, c.archive);
    EXPECT_EQ(arvox::TestArchive(archive.c_str(), nullptr), c.error) << c.what;
    if (c.error == ArcError::crcMismatch || c.error == ArcError::dataCorrupt ||
        c.error == ArcError::methodUnsupported) {
      continue;  // the headers are sound: members can still be moved
    }
    EXPECT_EQ(arvox::AddFile(archive.c_str(), added.c_str()), c.error) << c.what;
    EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "A.TXT"), c.error) << c.what;
    EXPECT_EQ(ReadBytes(archive), c.archive) << c.what;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.txt", "b.bin", "broken.lzh", "good.lzh",
                                                    "new.bmp"}))
        << c.what;
  }
}

TEST_F(ArchiveOpsTest, MissingInputsAreTold) {
  const std::string archive = Path("a.lzh");
  EXPECT_EQ(arvox::AddFile(archive.c_str(), Path("none.bmp").c_str()), ArcError::fileOpen);
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), nullptr), ArcError::archiveOpen);
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "X"), ArcError::archiveOpen);
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "X", nullptr), ArcError::archiveOpen);
  const std::string longName = Path(std::string(arvox::kMaxMemberNameLength + 1, 'n'));
  WriteBytes(longName, {'x'});
  if (ReadBytes(longName).size() == 1) {
    EXPECT_EQ(arvox::AddFile(archive.c_str(), longName.c_str()), ArcError::nameTooLong);
  }
  for (ArcError e : {ArcError::archiveOpen, ArcError::crcMismatch, ArcError::unsafeName}) {
    EXPECT_GT(std::strlen(arvox::ErrorMessage(e)), 10u);
  }
}

#if defined(__linux__)
// A write that fails part way, as on a full disk: the file size limit makes
// the new archive's writes fail once it passes 64 KiB.
TEST_F(ArchiveOpsTest, FailedWriteLeavesTheArchiveAsItWas) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "noise1.bin", Sample(90000, 0, 1));
  AddSample(archive, "noise2.bin", Sample(90000, 0, 2));
  const Bytes before = ReadBytes(archive);
  const std::string added = Path("more.bin");
  WriteBytes(added, Sample(90000, 0, 3));

  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const ArcError add = arvox::AddFile(archive.c_str(), added.c_str());
  const ArcError remove = arvox::DeleteMember(archive.c_str(), "NOISE1.BIN");
  const ArcError extract = arvox::ExtractMember(archive.c_str(), "NOISE2.BIN", dir_.c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(add, ArcError::writeFailed);
  EXPECT_EQ(remove, ArcError::writeFailed);
  EXPECT_EQ(extract, ArcError::writeFailed);
  EXPECT_EQ(ReadBytes(archive), before);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a.lzh", "more.bin", "noise1.bin", "noise2.bin"}));
}
#endif

}  // namespace
