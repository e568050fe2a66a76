// Files for the archive tests: a fresh folder per test, and whole-file reads
// and writes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/ansi_case.h"
#include "archive/archive_reader.h"
#include "arvox/lzh_header.h"
#include "tests/support/temp_folder.h"

namespace arvox_test {

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline Bytes ReadBytes(const std::string& path) {
  Bytes bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  std::uint8_t buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return bytes;
}

// Repeatable bytes: runs, text-like words and noise, in proportions by `kind`.
inline Bytes Sample(std::size_t size, int kind, std::uint32_t seed = 1) {
  Bytes bytes(size);
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    const auto noise = static_cast<std::uint8_t>(state >> 16);
    switch (kind) {
      case 0: bytes[i] = noise; break;                                    // noise
      case 1: bytes[i] = static_cast<std::uint8_t>("lorem ipsum dolor "[i % 18]); break;
      default: bytes[i] = static_cast<std::uint8_t>((i / 64) % 7 * 30 + (noise & 3)); break;
    }
  }
  return bytes;
}

// An archive of one member (stored unless told) as another tool could have
// written it: any name, and a declared size that `data` need not have.
inline Bytes OneMemberArchive(const std::string& name, std::uint32_t declaredSize,
                              const Bytes& data = {}, const char* method = "-lh0-") {
  arvox::LzhHeader header;
  std::memcpy(header.method, method, 6);
  header.packedSize = static_cast<std::uint32_t>(data.size());
  header.originalSize = declaredSize;
  header.nameLength = static_cast<std::uint8_t>(name.size());
  std::memcpy(header.name, name.data(), name.size());
  Bytes bytes(arvox::kMaxHeaderLength);
  bytes.resize(arvox::WriteLzhHeader(header, bytes.data()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  bytes.push_back(0);
  return bytes;
}

// The folder that small_disk.sh names in `variable` (ARVOX_SMALL_DISK: on a
// file system of 1 MiB; ARVOX_READ_ONLY_DISK: on a read-only one) where it
// could mount it; empty otherwise.
inline std::string TestDisk(const char* variable) {
  const char* folder = std::getenv(variable);
  if (folder == nullptr || *folder == '\0') return "";
#ifdef _WIN32
  return std::string("Z:") + folder;  // Wine's drive of the root folder
#else
  return folder;
#endif
}

// The text upper-cased as the directory reader upper-cases names and paths.
inline std::string Upper(std::string text) {
  archive::AnsiUpper(text.data());
  return text;
}

// The names the directory reader reports for the archive, in walk order.
inline std::vector<std::string> ListedNames(const std::string& archive) {
  static std::vector<std::string> names;  // the walk's context cannot hold a pointer natively
  names.clear();
  archive::EnumArchive(
      archive.c_str(), nullptr,
      [](const std::uint8_t*, std::uint32_t, std::uint32_t, const char* name,
         std::uint32_t) -> std::uint16_t {
        names.push_back(name);
        return 0;
      },
      0);
  return names;
}

// A folder of its own for the running test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Names in the folder, to see that nothing was left behind.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempFolder folder_;
  std::filesystem::path dir_{folder_.path()};
};

}  // namespace arvox_test
