// The archive operations on any file: test, extract of the members, add and
// delete. Extraction never changes the file; a failed change leaves it byte
// for byte; a failed extraction writes nothing; no operation leaves a file
// behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "arvox/archive_ops.h"
#include "arvox/archive_walk.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Members larger than this are not extracted: a few bytes may declare 4 GiB.
constexpr std::uint32_t kLargestExtracted = 1 << 20;

void Check(bool holds) {
  if (!holds) std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path memory = "/dev/shm";  // no disk writes where it exists
    fs::path path = (fs::is_directory(memory) ? memory : fs::temp_directory_path()) /
                    ("fuzz_archive_ops." + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr);
  if (size > 0) std::fwrite(data, 1, size, file);
  Check(std::fclose(file) == 0);
}

Bytes Read(const fs::path& path) {
  Bytes bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  Check(file != nullptr);
  std::uint8_t buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return bytes;
}

// The members up to the first header that cannot be read.
std::vector<arvox::LzhHeader> Headers(const fs::path& archive) {
  std::vector<arvox::LzhHeader> headers;
  arvox::ArchiveWalk walk;
  if (walk.Open(archive.c_str()) != arvox::ArcError::none) return headers;
  arvox::Member member;
  for (bool end = false;;) {
    if (walk.Next(member, end) != arvox::ArcError::none || end) break;
    headers.push_back(member.header);
  }
  return headers;
}

std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes input(data, data + size);
  const fs::path archive = Folder() / "a.lzh";
  const fs::path added = Folder() / "NEW.BMP";
  const fs::path out = Folder() / "out";
  fs::remove_all(out);
  fs::create_directory(out);
  if (!fs::exists(added)) Write(added, reinterpret_cast<const std::uint8_t*>("BM new"), 6);
  Write(archive, data, size);

  arvox::TestArchive(archive.c_str(), nullptr);
  std::vector<const char*> names;
  const std::vector<arvox::LzhHeader> headers = Headers(archive);
  for (const arvox::LzhHeader& header : headers) {
    if (header.originalSize <= kLargestExtracted) names.push_back(header.name);
  }
  if (arvox::ExtractMembers(archive.c_str(), names.data(), names.size(), out.c_str(), nullptr) !=
      arvox::ArcError::none) {
    Check(Entries(out) == 0);
  }
  Check(Read(archive) == input);

  if (arvox::AddFile(archive.c_str(), added.c_str()) == arvox::ArcError::none) {
    bool listed = false;
    for (const arvox::LzhHeader& header : Headers(archive)) {
      listed = listed || std::string(header.name) == "NEW.BMP";
    }
    Check(listed);
  } else {
    Check(Read(archive) == input);
  }

  Write(archive, data, size);
  const std::size_t doomed = names.size() < 3 ? names.size() : 3;
  if (arvox::DeleteMembers(archive.c_str(), names.data(), doomed, nullptr) !=
      arvox::ArcError::none) {
    Check(Read(archive) == input);
  }
  Check(Entries(Folder()) == 3);  // the archive, the file to add, the folder
  return 0;
}
