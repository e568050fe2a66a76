#include "arvox/archive_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_reader.h"
#include "arvox/archive_level0.h"
#include "arvox/archive_lock.h"
#include "arvox/crc16.h"
#include "arvox/lzh_header.h"
#include "arvox/member_name.h"
#include "arvox/os_files.h"
#include "arvox/replacing_file.h"
#include "tests/arvox/level_headers.h"
#include "tests/arvox/test_files.h"

#if defined(__linux__)
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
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

// Paths relative to the current directory, for the adds that keep folders.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// A relative path with folders is stored with them ("\" between), as LZH
// packers store it, when asked; a full path, a bare name or a path leading
// up keeps its last part. A member is replaced, and deleted, by that name.
TEST_F(ArchiveOpsTest, AddKeepsTheFoldersOfARelativePathWhenAsked) {
  std::filesystem::create_directories(Path("art/deep"));
  std::filesystem::create_directories(Path("up"));
  struct Case {
    std::string path;  // relative to the test's folder, absolute when it starts with "/"
    const char* listed;
  };
  const Case cases[] = {
      {"art/deep/One.bmp", "ART\\DEEP\\ONE.BMP"},
      {"./art/two.bmp", "ART\\TWO.BMP"},
      {"three.bmp", "THREE.BMP"},
      {"/art/four.bmp", "FOUR.BMP"},
      {"../" + dir_.filename().string() + "/art/five.bmp", "FIVE.BMP"},
      {"./six.bmp", "SIX.BMP"},
      {"art/deep/../seven.bmp", "SEVEN.BMP"},
  };
  const std::string archive = Path("a.lzh");
  const InFolder in(dir_.string());
  std::vector<std::string> listed;
  for (const Case& c : cases) {
    const std::string path = c.path[0] == '/' ? Path(c.path.substr(1)) : c.path;
    WriteBytes(c.path[0] == '/' ? path : Path(c.path), Sample(40, 1, static_cast<std::uint32_t>(path.size())));
    EXPECT_EQ(arvox::AddFile(archive.c_str(), path.c_str(), arvox::Naming::relativePath),
              ArcError::none)
        << c.path;
    listed.push_back(c.listed);
  }
  EXPECT_EQ(arvox_test::ListedNames(archive), listed);
  // Stored as given, "\" between the parts.
  EXPECT_EQ(List(archive)[0].name, "ART\\DEEP\\ONE.BMP");
  const Bytes stored = ReadBytes(archive);
  EXPECT_EQ(std::string(stored.begin() + 22, stored.begin() + 38), "art\\deep\\One.bmp");
  // Put back by its name in another letter case, in its place; by default
  // the same path goes by its last part.
  std::filesystem::create_directories(Path("Art/Deep"));
  WriteBytes(Path("Art/Deep/ONE.BMP"), Sample(900, 2));
#ifdef _WIN32
  const char* const again = "Art\\Deep/ONE.BMP";  // either separator
#else
  const char* const again = "Art/Deep/ONE.BMP";
#endif
  EXPECT_EQ(arvox::AddFile(archive.c_str(), again, arvox::Naming::relativePath),
            ArcError::none);
  EXPECT_EQ(arvox::AddFile(archive.c_str(), "art/deep/One.bmp"), ArcError::none);
  listed.push_back("ONE.BMP");
  EXPECT_EQ(arvox_test::ListedNames(archive), listed);
  std::filesystem::create_directory(Path("out"));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "ART\\DEEP\\ONE.BMP", "out"), ArcError::none);
  EXPECT_EQ(ReadBytes(Path("out/ART/DEEP/ONE.BMP")), Sample(900, 2));
  // A listed name deletes that member, not the one of its last part.
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "ART\\DEEP\\ONE.BMP"), ArcError::none);
  listed.erase(listed.begin());
  EXPECT_EQ(arvox_test::ListedNames(archive), listed);
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "art/two.bmp"), ArcError::none);
  listed.erase(listed.begin());
  EXPECT_EQ(arvox_test::ListedNames(archive), listed);

  // Folders and name over the 38 bytes of the editor's list, or a part that
  // extraction would refuse: nothing changes.
  const Bytes before = ReadBytes(archive);
  const std::string deep = "art/" + std::string(30, 'd');
  std::filesystem::create_directories(Path(deep));
  WriteBytes(Path(deep + "/x.bmp"), {'x'});
  EXPECT_EQ(arvox::AddFile(archive.c_str(), (deep + "/x.bmp").c_str(), arvox::Naming::relativePath),
            ArcError::nameNotListed);
  EXPECT_EQ(arvox::AddFile(archive.c_str(), "art//two.bmp", arvox::Naming::relativePath),
            ArcError::unsafeName);
#ifndef _WIN32
  for (const char* folder : {"art.", "art ", "nul", "a\tb"}) {
    std::filesystem::create_directories(Path(folder));
    WriteBytes(Path(std::string(folder) + "/x.bmp"), {'x'});
    EXPECT_EQ(arvox::AddFile(archive.c_str(), (std::string(folder) + "/x.bmp").c_str(),
                             arvox::Naming::relativePath),
              ArcError::unsafeName)
        << folder;
  }
#endif
  EXPECT_EQ(ReadBytes(archive), before);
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
  // Windows also takes the superscript digits of code page 1252 for 1, 2, 3.
  // A folder is checked as the name is: each part of "A\B\C" alike.
  const char* names[] = {"..",          "../evil.bmp",  "sub/../../x.bmp", "sub\\..\\x.bmp",
                         "\\x.bmp",     "/x.bmp",       "\\\\server\\x.bmp", "C:x.bmp",
                         "C:\\x.bmp",   "sub\\C:x.bmp", "x.bmp:s",         "CON",
                         "nul.txt",     "sub\\CON\\x.bmp", "sub/aux.txt/x.bmp", "com1.bmp",
                         ". .",         "",             "a\tb",            "sub\\a\tb",
                         "COM\xB9",     "com\xB2.bmp",  "LPT\xB3.txt",     "sub/lpt\xB9/x",
                         "CONIN$",      "conout$.txt",  "COM0.BMP",        "LPT0",
                         "sub\\\\x.bmp", "sub//x.bmp",   "sub\\",          "sub/",
                         "./x.bmp",     "sub/./x.bmp",  "sub./x.bmp",      "sub /x.bmp",
                         "sub\\x.bmp.", "sub\\x.bmp "};
  std::filesystem::create_directory(Path("out"));
  for (const char* name : names) {
    const std::string archive = Path("bad.lzh");
    WriteBytes(archive, arvox_test::OneMemberArchive(name, 0));
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), name, Path("out").c_str()),
              ArcError::unsafeName)
        << name;
  }
  // A level-2 header's folder, which the reader joins with the name by "\".
  for (const char* folder : {"..\xFF", "sub\xFF..\xFF", "\xFF", "sub\xFF\xFF", "CON\xFF"}) {
    const std::string archive = Path("bad.lzh");
    arvox_test::Fields fields;
    fields.method = "-lh0-";
    fields.packed = fields.original = 0;
    fields.crc = 0;
    Bytes bytes = arvox_test::Level2({{0x01, "X.BMP"}, {0x02, folder}}, true, fields);
    bytes.push_back(0);
    WriteBytes(archive, bytes);
    const std::vector<std::string> listed = arvox_test::ListedNames(archive);
    ASSERT_EQ(listed.size(), 1u) << folder;
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), listed[0].c_str(), Path("out").c_str()),
              ArcError::unsafeName)
        << listed[0];
  }
  EXPECT_TRUE(std::filesystem::is_empty(Path("out")));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.lzh", "out"}));
}

// Members in folders, stored with "\" or "/" at level 0 or in a level-2
// header's folder, go to their folders under the one extracted into, the
// folders made as needed; a failure takes the folders it made away again.
TEST_F(ArchiveOpsTest, MembersInFoldersGoToTheirFolders) {
  const Bytes bytes[] = {Sample(3000, 1, 1), Sample(500, 0, 2), Sample(70, 2, 3)};
  Bytes archive;
  const auto put = [&](Bytes member) {
    member.pop_back();  // the end mark
    archive.insert(archive.end(), member.begin(), member.end());
  };
  const auto stored = [](const std::string& name, const Bytes& data) {
    Bytes member = arvox_test::OneMemberArchive(name, static_cast<std::uint32_t>(data.size()), data);
    // The CRC of the data, which a level-0 header holds after the name.
    const std::uint16_t crc = arvox::Crc16Update(0, data.data(), data.size());
    member[22 + name.size()] = static_cast<std::uint8_t>(crc);
    member[23 + name.size()] = static_cast<std::uint8_t>(crc >> 8);
    member[1] = arvox::HeaderChecksum(member.data(), member[0] + 2);
    return member;
  };
  put(stored("art\\deep\\One.bmp", bytes[0]));
  put(stored("art/two.bmp", bytes[1]));
  arvox_test::Fields fields;
  fields.method = "-lh0-";
  fields.packed = fields.original = static_cast<std::uint32_t>(bytes[2].size());
  fields.crc = arvox::Crc16Update(0, bytes[2].data(), bytes[2].size());
  Bytes level2 = arvox_test::Level2({{0x01, "three.jpg"}, {0x02, "art\xFF" "deep\xFF"}}, true, fields);
  level2.insert(level2.end(), bytes[2].begin(), bytes[2].end());
  level2.push_back(0);
  put(level2);
  archive.push_back(0);
  WriteBytes(Path("f.lzh"), archive);
  const std::vector<std::string> listed = arvox_test::ListedNames(Path("f.lzh"));
  ASSERT_EQ(listed, (std::vector<std::string>{"ART\\DEEP\\ONE.BMP", "ART/TWO.BMP",
                                              "ART\\DEEP\\THREE.JPG"}));
  const char* const asked[] = {"art\\deep\\one.bmp", "art\\two.bmp", "ART/DEEP/THREE.JPG"};
  const char* const written[] = {"out/art/deep/one.bmp", "out/art/two.bmp", "out/ART/DEEP/THREE.JPG"};
  std::filesystem::create_directory(Path("out"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(arvox::ExtractMember(Path("f.lzh").c_str(), asked[i], Path("out").c_str()),
              ArcError::none)
        << asked[i];
    EXPECT_EQ(ReadBytes(Path(written[i])), bytes[i]) << written[i];
  }
  // All in one call into a fresh folder; a file where a folder should be
  // fails the call, and the folders it made go again.
  std::filesystem::create_directories(Path("all/art"));
  WriteBytes(Path("all/art/deep"), {'x'});
  std::size_t failed = 3;
  EXPECT_EQ(arvox::ExtractMembers(Path("f.lzh").c_str(), asked, 3, Path("all").c_str(), &failed),
            ArcError::writeFailed);
  EXPECT_EQ(failed, 0u);
  std::filesystem::remove(Path("all/art/deep"));
  std::filesystem::remove(Path("all/art"));
  const char* const twoFirst[] = {"ART\\TWO.BMP", "art/deep/one.bmp"};
  std::filesystem::create_directories(Path("all/art/deep/one.bmp"));
  EXPECT_EQ(arvox::ExtractMembers(Path("f.lzh").c_str(), twoFirst, 2, Path("all").c_str(), &failed),
            ArcError::replaceFailed);
  std::filesystem::remove_all(Path("all/art"));
  // The member a folder should be made for stands before it in the archive.
  EXPECT_EQ(arvox::ExtractMembers(Path("f.lzh").c_str(), asked + 1, 2, Path("all").c_str(), &failed),
            ArcError::none);
  EXPECT_EQ(ReadBytes(Path("all/ART/DEEP/THREE.JPG")), bytes[2]);
  std::filesystem::remove_all(Path("all/ART"));
  std::filesystem::remove_all(Path("all/art"));
  EXPECT_TRUE(std::filesystem::is_empty(Path("all")));
  // Whose stored name is a file's, a member in a folder of that name fails.
  Bytes clash = stored("art", bytes[1]);
  clash.pop_back();
  Bytes inside = stored("art\\x.bmp", bytes[2]);
  clash.insert(clash.end(), inside.begin(), inside.end());
  WriteBytes(Path("clash.lzh"), clash);
  const char* const both[] = {"art", "art\\x.bmp"};
  EXPECT_EQ(arvox::ExtractMembers(Path("clash.lzh").c_str(), both, 2, Path("all").c_str(), &failed),
            ArcError::writeFailed);
  EXPECT_EQ(failed, 1u);
  EXPECT_TRUE(std::filesystem::is_empty(Path("all")));
}

// As pibrel extracts: each file under its stored name, and a file there
// kept unless it is what a killed extraction left (the mark, no lock); one
// that an extraction is still writing (the mark and the lock) is kept too.
TEST_F(ArchiveOpsTest, ExtractCanTakeStoredNamesAndKeepFilesThere) {
  const std::string archive = Path("a.lzh");
  std::filesystem::create_directories(Path("art"));
  const InFolder in(dir_.string());
  WriteBytes(Path("art/Sky.bmp"), Sample(700, 2));
  ASSERT_EQ(arvox::AddFile(archive.c_str(), "art/Sky.bmp", arvox::Naming::relativePath),
            ArcError::none);
  const arvox::ExtractOptions asPibrel = {.storedNames = true, .keepExisting = true};
  const char* const asked[] = {"ART/SKY.BMP"};
  std::filesystem::create_directory(Path("out"));
  ASSERT_EQ(arvox::ExtractMembers(archive.c_str(), asked, 1, "out", nullptr, nullptr, asPibrel),
            ArcError::none);
  EXPECT_EQ(ReadBytes(Path("out/art/Sky.bmp")), Sample(700, 2));
  const auto leave = [&](bool held) {
    std::FILE* left = arvox::CreateNewFile("out/art/Sky.bmp", nullptr);
    std::fputs("half", left);
    EXPECT_TRUE(arvox::MarkUnfinished(left));
    if (!held) std::fclose(left);
    return held ? left : nullptr;
  };
  std::size_t failed = 1;
  arvox::FailedMember member;
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "being written" : "left");
    std::filesystem::remove(Path("out/art/Sky.bmp"));
    std::FILE* writing = leave(held);
    const ArcError e =
        arvox::ExtractMembers(archive.c_str(), asked, 1, "out", &failed, &member, asPibrel);
    if (writing != nullptr) std::fclose(writing);
    if (held) {
      EXPECT_EQ(e, ArcError::fileExists);
      EXPECT_EQ(failed, 0u);
      EXPECT_EQ(member.name, "art\\Sky.bmp");
      EXPECT_EQ(ReadBytes(Path("out/art/Sky.bmp")), (Bytes{'h', 'a', 'l', 'f'}));
    } else {
      EXPECT_EQ(e, ArcError::none);
      EXPECT_EQ(ReadBytes(Path("out/art/Sky.bmp")), Sample(700, 2));
    }
  }
  // The author's file is kept, unless asked to be replaced.
  std::filesystem::remove(Path("out/art/Sky.bmp"));
  WriteBytes(Path("out/art/Sky.bmp"), {'m', 'i', 'n', 'e'});
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), asked, 1, "out", &failed, &member, asPibrel),
            ArcError::fileExists);
  EXPECT_EQ(ReadBytes(Path("out/art/Sky.bmp")), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), asked, 1, "out", &failed, &member,
                                  {.storedNames = true}),
            ArcError::none);
  EXPECT_EQ(ReadBytes(Path("out/art/Sky.bmp")), Sample(700, 2));
  EXPECT_FALSE(arvox::HasUnfinishedMark(Path("out/art/Sky.bmp")));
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
    b[second + 5] = '9';  // -lh9-, which no packer writes
    fixChecksum(b, second);
    cases.push_back({"unknown method", b, ArcError::methodUnsupported});
  }
  {
    Bytes b = bytes;
    b[second + 20] = 4;  // levels 0 to 3 are read
    fixChecksum(b, second);
    cases.push_back({"level 4", b, ArcError::levelUnknown});
  }
  {
    // A member of 5 GiB after the first: refused, never read as its low 32 bits.
    Bytes b(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(second));
    const Bytes huge = arvox_test::Level2(
        {{0x01, "HUGE.BMP"}, {0x42, arvox_test::Sizes64(0x140000000ull, 0x140000000ull)}}, true,
        {.method = "-lh0-", .packed = 0, .original = 0});
    b.insert(b.end(), huge.begin(), huge.end());
    b.push_back(0);
    cases.push_back({"a member of 5 GiB", b, ArcError::memberTooLarge});
  }
  const std::string added = Path("new.bmp");
  WriteBytes(added, Sample(100, 1));
  for (const Case& c : cases) {
    const std::string archive = Path("broken.lzh");
    WriteBytes(archive, c.archive);
    EXPECT_EQ(arvox::TestArchive(archive.c_str(), nullptr), c.error) << c.what;
    if (c.error == ArcError::crcMismatch || c.error == ArcError::dataCorrupt) {
      continue;  // the headers are sound: members can still be moved
    }
    // Another packer's method is not the editor's form: level0 comes first.
    const ArcError change =
        c.error == ArcError::methodUnsupported ? ArcError::headerLevel : c.error;
    EXPECT_EQ(arvox::AddFile(archive.c_str(), added.c_str()), change) << c.what;
    EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "A.TXT"), change) << c.what;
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


TEST_F(ArchiveOpsTest, ManyMembersInOneCallAllOrNothing) {
  const std::string archive = Path("a.lzh");
  std::filesystem::create_directory(Path("in"));
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i) {
    paths.push_back(Path("in/F" + std::to_string(i) + ".TXT"));
    WriteBytes(paths.back(), Sample(200 + i * 37, i % 3, i));
  }
  std::vector<const char*> files;
  for (const std::string& path : paths) files.push_back(path.c_str());
  ASSERT_EQ(arvox::AddFiles(archive.c_str(), files.data(), files.size(), nullptr), ArcError::none);

  // Names in another letter case, one of them twice.
  std::vector<std::string> lower;
  for (int i = 0; i < 40; ++i) lower.push_back("f" + std::to_string(i) + ".txt");
  lower.push_back("F3.TXT");
  std::vector<const char*> names;
  for (const std::string& name : lower) names.push_back(name.c_str());
  std::filesystem::create_directory(Path("out"));
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), names.data(), names.size(),
                                  Path("out").c_str(), nullptr),
            ArcError::none);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(ReadBytes(Path("out/") + lower[i]), Sample(200 + i * 37, i % 3, i)) << i;
  }

  // A folder in the way of the 21st member, or a name no member has: no file.
  std::filesystem::create_directories(Path("out2/f20.txt"));
  std::size_t failed = 0;
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), names.data(), names.size(),
                                  Path("out2").c_str(), &failed),
            ArcError::replaceFailed);
  EXPECT_EQ(failed, 20u);
  const char* withMissing[] = {"F1.TXT", "NONE.TXT", "F2.TXT"};
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), withMissing, 3, Path("out2").c_str(), &failed),
            ArcError::memberNotFound);
  EXPECT_EQ(failed, 1u);
  // A read-only file in the way, refused as Windows refuses to replace it.
  std::filesystem::create_directory(Path("out3"));
  WriteBytes(Path("out3/f5.txt"), {'o', 'l', 'd'});
  std::filesystem::permissions(Path("out3/f5.txt"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  EXPECT_EQ(arvox::ExtractMembers(archive.c_str(), names.data(), names.size(),
                                  Path("out3").c_str(), &failed),
            ArcError::readOnly);
  EXPECT_EQ(failed, 5u);
  std::filesystem::permissions(Path("out3/f5.txt"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadBytes(Path("out3/f5.txt")), (Bytes{'o', 'l', 'd'}));

  // The last member's data broken: the members before it are unpacked, but
  // none is left, the new files written under their names or the one beside
  // the file it would replace, which stays as it was.
  Bytes broken = ReadBytes(archive);
  broken[broken.size() - 2] ^= 0x01;  // a byte of the last member, before the end mark
  WriteBytes(Path("broken.lzh"), broken);
  EXPECT_EQ(arvox::ExtractMembers(Path("broken.lzh").c_str(), names.data(), 40,
                                  Path("out3").c_str(), &failed),
            ArcError::crcMismatch);
  EXPECT_EQ(failed, 39u);
  EXPECT_EQ(ReadBytes(Path("out3/f5.txt")), (Bytes{'o', 'l', 'd'}));
  std::filesystem::remove(Path("out3/f5.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(Path("out3")));
  std::filesystem::remove(Path("broken.lzh"));

  // A deletion that fails part way leaves the archive byte for byte.
  const Bytes before = ReadBytes(archive);
  const char* missingThird[] = {"F1.TXT", "f2.txt", "NONE.TXT", "F3.TXT"};
  EXPECT_EQ(arvox::DeleteMembers(archive.c_str(), missingThird, 4, &failed),
            ArcError::memberNotFound);
  EXPECT_EQ(failed, 2u);
  const char* twice[] = {"F1.TXT", "C:\\PICS\\F2.TXT", "f1.txt"};
  EXPECT_EQ(arvox::DeleteMembers(archive.c_str(), twice, 3, &failed), ArcError::memberNotFound);
  EXPECT_EQ(failed, 2u);
  EXPECT_EQ(ReadBytes(archive), before);

  std::vector<std::string> evens;
  std::vector<std::string> odds;
  for (int i = 0; i < 40; ++i) {
    (i % 2 == 0 ? evens : odds).push_back("F" + std::to_string(i) + ".TXT");
  }
  std::vector<const char*> doomed;
  for (const std::string& name : evens) doomed.push_back(name.c_str());
  EXPECT_EQ(arvox::DeleteMembers(archive.c_str(), doomed.data(), doomed.size(), nullptr),
            ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive), odds);
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), nullptr), ArcError::none);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a.lzh", "in", "out", "out2", "out3"}));
}

// Files that hold no member header are no archives (an icon or an MP4 video,
// which start with the end mark; a picture; random bytes): every operation
// refuses them. Nor is an archive with bytes after its end mark one that a
// change may rewrite.
TEST_F(ArchiveOpsTest, OperationsRefuseWhatIsNoArchive) {
  const Bytes icon = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0x68, 4, 0, 0};
  const Bytes video = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2', 0, 0, 0, 0};
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1};
  jpeg.resize(300, 0x42);
  Bytes random(5000);
  for (std::size_t i = 0; i < random.size(); ++i) {
    random[i] = static_cast<std::uint8_t>(i * 37 >> 3);
  }
  AddSample(Path("a.lzh"), "A.TXT", Sample(300, 1));
  Bytes trailing = ReadBytes(Path("a.lzh"));
  trailing.push_back('x');
  std::filesystem::remove(Path("a.lzh"));
  struct Case {
    const char* what;
    Bytes bytes;
    ArcError change;  // of add and delete
    ArcError read;    // of test, extract and level0
  };
  const Case cases[] = {
      {"icon", icon, ArcError::notLzhArchive, ArcError::notLzhArchive},
      {"video", video, ArcError::notLzhArchive, ArcError::notLzhArchive},
      {"jpeg", jpeg, ArcError::notLzhArchive, ArcError::notLzhArchive},
      {"random", random, ArcError::notLzhArchive, ArcError::notLzhArchive},
      {"one byte", {7}, ArcError::notLzhArchive, ArcError::notLzhArchive},
      {"end mark, then more", trailing, ArcError::notAnArchive, ArcError::none},
  };
  const std::string added = Path("new.bmp");
  WriteBytes(added, Sample(100, 1));
  const std::string file = Path("file.lzh");
  std::filesystem::create_directory(Path("out"));
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    EXPECT_EQ(arvox::AddFile(file.c_str(), added.c_str()), c.change) << c.what;
    EXPECT_EQ(arvox::DeleteMember(file.c_str(), "A.TXT"), c.change) << c.what;
    EXPECT_EQ(arvox::TestArchive(file.c_str(), nullptr), c.read) << c.what;
    EXPECT_EQ(arvox::ExtractMember(file.c_str(), "A.TXT", Path("out").c_str()), c.read)
        << c.what;
    EXPECT_EQ(arvox::ConvertToLevel0(file.c_str(), nullptr), c.read) << c.what;
    EXPECT_EQ(ReadBytes(file), c.bytes) << c.what;
  }
  EXPECT_NE(std::string(arvox::ErrorMessage(ArcError::notLzhArchive)).find("not an LZH archive"),
            std::string::npos);
  // An archive that ends with its last member's data, without the end mark.
  Bytes unmarked = arvox_test::OneMemberArchive("A.TXT", 3, {'a', 'b', 'c'});
  unmarked.pop_back();
  WriteBytes(file, unmarked);
  EXPECT_EQ(arvox::AddFile(file.c_str(), added.c_str()), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(file), (std::vector<std::string>{"A.TXT", "NEW.BMP"}));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"A.TXT", "file.lzh", "new.bmp", "out"}));
}

// A self-extracting program: a program, then the archive. Test and extract
// find the archive after the program; changes would drop the program and are
// refused; the editor's list shows the program as one file.
TEST_F(ArchiveOpsTest, SelfExtractingProgramsAreReadNotChanged) {
  for (const Bytes& program : {Bytes{'M', 'Z', 0x90, 0, 3, 0}, Bytes{0, 0, 3, 0xF3, 0, 0},
                               Bytes(3000, 0x2D)}) {
    Bytes file = program;
    file.resize(program.size() + 700, 0x4C);  // code that holds "-l" and "-lh" but no header
    std::memcpy(file.data() + program.size() + 100, "-lh5- -lh", 9);
    AddSample(Path("a.lzh"), "A.TXT", Sample(300, 1));
    const Bytes archive = ReadBytes(Path("a.lzh"));
    file.insert(file.end(), archive.begin(), archive.end());
    const std::string path = Path("sfx.exe");
    WriteBytes(path, file);
    std::uint32_t count = 0;
    EXPECT_EQ(arvox::TestArchive(path.c_str(), &count), ArcError::none);
    EXPECT_EQ(count, 1u);
    std::filesystem::create_directory(Path("out"));
    EXPECT_EQ(arvox::ExtractMember(path.c_str(), "A.TXT", Path("out").c_str()), ArcError::none);
    EXPECT_EQ(ReadBytes(Path("out/A.TXT")), Sample(300, 1));
    const std::string added = Path("new.bmp");
    WriteBytes(added, Sample(100, 1));
    EXPECT_EQ(arvox::AddFile(path.c_str(), added.c_str()), ArcError::selfExtracting);
    EXPECT_EQ(arvox::DeleteMember(path.c_str(), "A.TXT"), ArcError::selfExtracting);
    EXPECT_EQ(arvox::ConvertToLevel0(path.c_str(), nullptr), ArcError::selfExtracting);
    EXPECT_EQ(ReadBytes(path), file);
    const std::vector<std::string> wholeFile = {arvox_test::Upper(path)};
    EXPECT_EQ(arvox_test::ListedNames(path), wholeFile);
    std::filesystem::remove_all(Path("out"));
  }
}

// Every member of another method is unpacked beside the archive and packed
// again: many of them leave nothing behind, and cost no open file each (Wine
// kept one per staged file while the new archive was held, and a conversion
// of some 6,600 members failed).
TEST_F(ArchiveOpsTest, ConvertingManyMembersLeavesOnlyTheArchive) {
  constexpr std::uint32_t kMembers = 8000;
  Bytes bytes;
  for (std::uint32_t i = 0; i < kMembers; ++i) {
    const Bytes data = Sample(1 + i % 7, static_cast<int>(i % 3), i);
    arvox::LzhHeader header;
    std::memcpy(header.method, "-lz4-", 6);  // LArc's stored method
    header.packedSize = header.originalSize = static_cast<std::uint32_t>(data.size());
    header.crc = arvox::Crc16Update(0, data.data(), data.size());
    header.nameLength = static_cast<std::uint8_t>(
        std::snprintf(header.name, sizeof header.name, "M%05u.TXT", static_cast<unsigned>(i)));
    std::uint8_t raw[arvox::kMaxHeaderLength];
    bytes.insert(bytes.end(), raw, raw + arvox::WriteLzhHeader(header, raw));
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  bytes.push_back(0);
  const std::string archive = Path("many.lzh");
  WriteBytes(archive, bytes);
  arvox::Level0Report report;
  ASSERT_EQ(arvox::ConvertToLevel0(archive.c_str(), &report), ArcError::none);
  EXPECT_EQ(report.repacked, kMembers);
  std::uint32_t count = 0;
  EXPECT_EQ(arvox::TestArchive(archive.c_str(), &count), ArcError::none);
  EXPECT_EQ(count, kMembers);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"many.lzh"}));
}

TEST_F(ArchiveOpsTest, LeftoversOfEarlierUpdatesNeverBlockOne) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  for (int n = 1; n <= 1000; ++n) WriteBytes(archive + ".~" + std::to_string(n), {'o', 'l', 'd'});
  AddSample(archive, "second.bmp", Sample(100, 2));
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "FIRST.BMP"), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive), std::vector<std::string>{"SECOND.BMP"});
  EXPECT_EQ(ReadBytes(archive + ".~1"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(ReadBytes(archive + ".~1000"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(Listing().size(), 1003u);
}

// The lock is the archive file's own: every name that leads to it waits for
// the update that holds it, then gives up, changing nothing.
TEST_F(ArchiveOpsTest, AnUpdateWaitsForAnotherByEveryNameOfTheArchiveAndThenGivesUp) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  const Bytes before = ReadBytes(archive);
  const std::string added = Path("second.bmp");
  WriteBytes(added, Sample(100, 2));
  std::vector<std::string> names = {archive, Path("A.LZH")};
#ifndef _WIN32
  names.pop_back();  // another file here
  std::filesystem::create_symlink(archive, Path("link.lzh"));
  std::filesystem::create_hard_link(archive, Path("hard.lzh"));
  names.push_back(Path("link.lzh"));
  names.push_back(Path("hard.lzh"));
  names.push_back(Path("./a.lzh"));
#endif
  {
    arvox::ArchiveLock other;
    ASSERT_EQ(other.Acquire(archive), ArcError::none);
    std::vector<ArcError> results(names.size());
    std::vector<std::thread> adds;
    for (std::size_t i = 0; i < names.size(); ++i) {
      adds.emplace_back([&, i] { results[i] = arvox::AddFile(names[i].c_str(), added.c_str()); });
    }
    for (std::thread& add : adds) add.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(results[i], ArcError::archiveInUse) << names[i];
    }
    EXPECT_EQ(ReadBytes(archive), before);
  }
  EXPECT_EQ(arvox::AddFile(names.back().c_str(), added.c_str()), ArcError::none);
  EXPECT_EQ(arvox_test::ListedNames(archive),
            (std::vector<std::string>{"FIRST.BMP", "SECOND.BMP"}));
  // Nothing beside the archive is left or needed.
  std::vector<std::string> left = Listing();
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.find('~') != name.npos; }),
            0);
}

// No file beside the archive locks it: what lies at ARCHIVE.~lock, as an
// earlier version left it or as someone planted it, blocks nothing and stays.
TEST_F(ArchiveOpsTest, NoFileBesideTheArchiveBlocksIt) {
  const std::string archive = Path("a.lzh");
  const std::string lock = archive + ".~lock";
  WriteBytes(Path("victim.txt"), {'m', 'i', 'n', 'e'});
  std::vector<std::function<void()>> plants = {[&] { WriteBytes(lock, {}); },
                                               [&] { WriteBytes(lock, {'x'}); }};
#ifndef _WIN32
  plants.push_back([&] { std::filesystem::create_symlink(Path("victim.txt"), lock); });
#endif
  for (std::size_t n = 0; n < plants.size(); ++n) {
    std::filesystem::remove(lock);
    plants[n]();
    AddSample(archive, "p" + std::to_string(n) + ".bmp", Sample(100, 1));
  }
  EXPECT_EQ(arvox_test::ListedNames(archive).size(), plants.size());
  EXPECT_EQ(ReadBytes(Path("victim.txt")), (Bytes{'m', 'i', 'n', 'e'}));
}

// A dead update leaves its new file with the mark and without the lock (as
// made here): the next update of that archive removes it, and only it.
TEST_F(ArchiveOpsTest, WhatDeadUpdatesLeftGoesWithTheNextUpdateAndNothingElse) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  const auto leave = [&](int n) {
    std::FILE* left = arvox::CreateNewFile((archive + ".~" + std::to_string(n)).c_str(), nullptr);
    ASSERT_NE(left, nullptr);
    std::fputs("half an archive", left);
    ASSERT_TRUE(arvox::MarkUnfinished(left));
    std::fclose(left);
  };
  leave(1);
  WriteBytes(archive + ".~2", {'o', 'l', 'd'});
  leave(3);
  EXPECT_TRUE(arvox::IsUnfinishedFile(archive + ".~1"));
  EXPECT_FALSE(arvox::IsUnfinishedFile(archive + ".~2"));
#ifndef _WIN32
  WriteBytes(Path("victim.txt"), {'m', 'i', 'n', 'e'});
  leave(5);
  std::filesystem::rename(archive + ".~5", Path("victim.txt"));
  std::filesystem::create_symlink(Path("victim.txt"), archive + ".~4");
#endif
  AddSample(archive, "second.bmp", Sample(100, 2));
  EXPECT_EQ(arvox_test::ListedNames(archive),
            (std::vector<std::string>{"FIRST.BMP", "SECOND.BMP"}));
  EXPECT_FALSE(std::filesystem::exists(archive + ".~1"));
  EXPECT_EQ(ReadBytes(archive + ".~2"), (Bytes{'o', 'l', 'd'}));
  EXPECT_FALSE(std::filesystem::exists(archive + ".~3"));
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_symlink(archive + ".~4"));
  EXPECT_TRUE(std::filesystem::exists(Path("victim.txt")));
#endif
  // The new archive carries no mark.
  EXPECT_FALSE(arvox::HasUnfinishedMark(archive));
}

// The editor's list reads at most 38 bytes of a name: a longer name would be
// listed cut, and could be neither selected nor removed by what is listed.
TEST_F(ArchiveOpsTest, AddRefusesNamesTheListCannotShowWhole) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, std::string(38, 'n'), Sample(10, 1));
  EXPECT_EQ(List(archive)[0].name, arvox_test::Upper(std::string(38, 'n')));
  const Bytes before = ReadBytes(archive);
  for (std::size_t length : {39u, 100u, 200u}) {
    const std::string path = Path(std::string(length, 'm'));
    WriteBytes(path, {'x'});
    if (ReadBytes(path).size() != 1) continue;  // longer than the file system takes
    EXPECT_EQ(arvox::AddFile(archive.c_str(), path.c_str()), ArcError::nameNotListed) << length;
    EXPECT_EQ(ReadBytes(archive), before);
  }
  EXPECT_NE(std::string(arvox::ErrorMessage(ArcError::nameNotListed)).find("38"),
            std::string::npos);
}

// Windows drops a trailing dot or blank: "X." or "X " would be written as
// "X". Such names are refused both ways, on either system.
TEST_F(ArchiveOpsTest, NamesThatWindowsWouldChangeAreRefused) {
  for (const std::string name : {"X.", "X ", "PIC.BMP.", "PIC.BMP "}) {
    const std::string archive = Path("a.lzh");
    WriteBytes(archive, arvox_test::OneMemberArchive(name, 0));
    EXPECT_EQ(arvox::ExtractMember(archive.c_str(), name.c_str(), Path("").c_str()),
              ArcError::unsafeName)
        << name;
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.lzh"}) << name;
#ifndef _WIN32
    WriteBytes(Path(name), {'x'});
    EXPECT_EQ(arvox::AddFile(Path("new.lzh").c_str(), Path(name).c_str()), ArcError::unsafeName)
        << name;
    std::filesystem::remove(Path(name));
#endif
  }
  EXPECT_FALSE(std::filesystem::exists(Path("new.lzh")));
}

// A file rewritten in place (same size) while it is read would give a member
// of two versions whose CRC matches: it is refused, or it is stored whole.
TEST_F(ArchiveOpsTest, AFileWrittenWhileItIsAddedIsNeverStoredTorn) {
  const std::string archive = Path("a.lzh");
  const std::string path = Path("big.bin");
  const Bytes versions[2] = {Sample(8 << 20, 0, 1), Sample(8 << 20, 0, 2)};
  WriteBytes(path, versions[0]);
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (int n = 1; !done; ++n) {
      std::FILE* file = std::fopen(path.c_str(), "r+b");
      if (file == nullptr) continue;
      std::fwrite(versions[n % 2].data(), 1, versions[n % 2].size(), file);
      std::fclose(file);
    }
  });
  const ArcError e = arvox::AddFile(archive.c_str(), path.c_str());
  done = true;
  writer.join();
  if (e == ArcError::fileChanged) {
    EXPECT_FALSE(std::filesystem::exists(archive));
    return;
  }
  ASSERT_EQ(e, ArcError::none);
  std::filesystem::create_directory(Path("out"));
  ASSERT_EQ(arvox::ExtractMember(archive.c_str(), "BIG.BIN", Path("out").c_str()),
            ArcError::none);
  const Bytes stored = ReadBytes(Path("out/BIG.BIN"));
  EXPECT_TRUE(stored == versions[0] || stored == versions[1]);
}

TEST_F(ArchiveOpsTest, AddTakesOnlyRegularFilesUnderNamesThatExtractionWrites) {
  const std::string archive = Path("a.lzh");
  std::filesystem::create_directory(Path("folder.bmp"));
  struct Case {
    std::string path;
    ArcError error;
  };
  std::vector<Case> cases = {{Path("folder.bmp"), ArcError::notRegularFile}};
#ifndef _WIN32
  // Names that Windows would not even create.
  for (const char* name : {"a\nb.bmp", "CON", "lpt1.txt", "a\x1B[2Jb.bmp"}) {
    WriteBytes(Path(name), {'x'});
    cases.push_back({Path(name), ArcError::unsafeName});
  }
  ASSERT_EQ(mkfifo(Path("pipe.bmp").c_str(), 0600), 0);
  cases.push_back({Path("pipe.bmp"), ArcError::notRegularFile});
  cases.push_back({"/dev/zero", ArcError::notRegularFile});
  // A file that tells the size 0 and has more to read.
  if (std::filesystem::exists("/proc/self/status")) {
    cases.push_back({"/proc/self/status", ArcError::fileChanged});
  }
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(arvox::AddFile(archive.c_str(), c.path.c_str()), c.error) << c.path;
    EXPECT_FALSE(std::filesystem::exists(archive)) << c.path;
  }
  // Nor is a folder or a pipe an archive to change.
  WriteBytes(Path("new.bmp"), {'x'});
  EXPECT_EQ(arvox::AddFile(Path("folder.bmp").c_str(), Path("new.bmp").c_str()),
            ArcError::notLzhArchive);
#ifndef _WIN32
  EXPECT_EQ(arvox::AddFile(Path("pipe.bmp").c_str(), Path("new.bmp").c_str()),
            ArcError::notLzhArchive);
#endif
}

// The system's reasons, where a file system of that kind can be mounted.
TEST_F(ArchiveOpsTest, FullAndReadOnlyDisksAreToldAndNothingIsWritten) {
  const std::string small = arvox_test::TestDisk("ARVOX_SMALL_DISK");
  const std::string readOnly = arvox_test::TestDisk("ARVOX_READ_ONLY_DISK");
  if (small.empty() || readOnly.empty()) GTEST_SKIP() << "needs small_disk.sh with mounts";
  // 4 GiB declared: refused before a byte is written.
  const std::string archive = Path("big.lzh");
  WriteBytes(archive, arvox_test::OneMemberArchive("BIG.BIN", 0xFFFFFFFFu, Sample(1000, 0)));
  EXPECT_EQ(arvox::ExtractMember(archive.c_str(), "BIG.BIN", small.c_str()),
            ArcError::notEnoughSpace);
  EXPECT_TRUE(std::filesystem::is_empty(small));
  // A new archive that does not fit.
  const std::string noise = Path("noise.bin");
  WriteBytes(noise, Sample(1200 * 1024, 0));
  const std::string full = small + "/full.lzh";
  EXPECT_EQ(arvox::AddFile(full.c_str(), noise.c_str()), ArcError::notEnoughSpace);
  EXPECT_TRUE(std::filesystem::is_empty(small));
  const std::string stuck = readOnly + "/new.lzh";
#ifdef _WIN32
  const ArcError readOnlyError = ArcError::accessDenied;  // as Wine reports it
#else
  const ArcError readOnlyError = ArcError::readOnlyMedium;
#endif
  EXPECT_EQ(arvox::AddFile(stuck.c_str(), noise.c_str()), readOnlyError);
}

#ifndef _WIN32
TEST_F(ArchiveOpsTest, UpdatesKeepTheArchivesModeOwnerAndLink) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  ASSERT_EQ(chmod(archive.c_str(), 0640), 0);
  const bool privileged = geteuid() == 0;
  if (privileged) {
    ASSERT_EQ(chown(archive.c_str(), 4321, 4322), 0);
  }
  AddSample(archive, "second.bmp", Sample(100, 2));
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "FIRST.BMP"), ArcError::none);
  struct stat info{};
  ASSERT_EQ(stat(archive.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (privileged) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }

  // Read-only to everyone: refused as Windows refuses it.
  ASSERT_EQ(chmod(archive.c_str(), 0444), 0);
  const Bytes before = ReadBytes(archive);
  const std::string third = Path("third.bmp");
  WriteBytes(third, Sample(100, 3));
  EXPECT_EQ(arvox::AddFile(archive.c_str(), third.c_str()), ArcError::readOnly);
  EXPECT_EQ(arvox::DeleteMember(archive.c_str(), "SECOND.BMP"), ArcError::readOnly);
  EXPECT_EQ(ReadBytes(archive), before);
  ASSERT_EQ(chmod(archive.c_str(), 0600), 0);

  // Through a link: the file it points to is updated, the link stays.
  std::filesystem::create_symlink(archive, Path("link.lzh"));
  EXPECT_EQ(arvox::AddFile(Path("link.lzh").c_str(), third.c_str()), ArcError::none);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.lzh")));
  EXPECT_EQ(arvox_test::ListedNames(archive),
            (std::vector<std::string>{"SECOND.BMP", "THIRD.BMP"}));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a.lzh", "first.bmp", "link.lzh", "second.bmp",
                                                  "third.bmp"}));
}

TEST_F(ArchiveOpsTest, ALinkPlantedAtTheNewFilesNameIsLeftAlone) {
  const std::string archive = Path("a.lzh");
  AddSample(archive, "first.bmp", Sample(100, 1));
  WriteBytes(Path("victim.txt"), {'m', 'i', 'n', 'e'});
  std::filesystem::create_symlink(Path("victim.txt"), archive + ".~1");
  std::filesystem::create_symlink(Path("nowhere.txt"), archive + ".~2");
  AddSample(archive, "second.bmp", Sample(100, 2));
  EXPECT_EQ(ReadBytes(Path("victim.txt")), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_FALSE(std::filesystem::is_symlink(archive));
  EXPECT_TRUE(std::filesystem::is_symlink(archive + ".~1"));
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere.txt")));
  EXPECT_EQ(arvox_test::ListedNames(archive),
            (std::vector<std::string>{"FIRST.BMP", "SECOND.BMP"}));
}
#endif

}  // namespace
