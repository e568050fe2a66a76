#include "arvox/dos_time.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace arvox {
namespace {

std::uint32_t Pack(const std::tm& t) {
  // MS-DOS years run from 1980 to 2107; earlier times take its first day.
  if (t.tm_year < 80) return (1u << 5 | 1u) << 16;
  const int year = t.tm_year - 80 > 127 ? 127 : t.tm_year - 80;
  const std::uint32_t date =
      static_cast<std::uint32_t>(year << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  const std::uint32_t time = static_cast<std::uint32_t>(
      t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  return date << 16 | time;
}

}  // namespace

std::uint32_t DosTimeOfFile(const char* path) {
  using namespace std::chrono;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  const system_clock::time_point when =
      error ? system_clock::now()
            : time_point_cast<system_clock::duration>(file_clock::to_sys(written));
  return DosTimeOfUnixTime(system_clock::to_time_t(when));
}

std::uint32_t DosTimeOfUnixTime(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  const std::tm* local = std::localtime(&time);
  return local != nullptr ? Pack(*local) : Pack(std::tm{});
}

}  // namespace arvox
