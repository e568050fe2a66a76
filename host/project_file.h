// The help project's text file: the buffer size, the embedded windows with
// their placement and stored control string, and the baggage names that the
// editor added before their files existed. Standard library only, so the
// sample-project maker writes it natively too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pbhost {

// Name of the project file inside the project folder.
inline constexpr const char* kProjectFileName = "project.txt";

// The host buffer holds the tag "PIBR", a NUL, the string and its NUL.
inline constexpr std::uint16_t kDefaultBufferSize = 256;
inline constexpr std::uint16_t kMinBufferSize = 6;

struct EmbeddedWindow {
  std::uint16_t placement = 0;  // 0 Character, 1 Left, 2 Right; others kept as read
  std::string control;          // any bytes but NUL and newline
  bool operator==(const EmbeddedWindow&) const = default;
};

struct Project {
  std::uint16_t bufferSize = kDefaultBufferSize;
  std::vector<EmbeddedWindow> windows;
  std::vector<std::string> pending;  // baggage names whose files do not exist yet
  bool operator==(const Project&) const = default;
};

struct ProjectError {
  int line = 0;  // 1-based
  std::string message;
};

struct ProjectParse {
  Project project;
  std::vector<ProjectError> errors;  // empty when every line was read
};

ProjectParse ParseProject(std::string_view text);
std::string WriteProject(const Project& project);

// The text a line of the file shows for a string: quoted, with \\, \" and
// \xHH for control bytes, so every byte but NUL survives a round trip.
std::string QuoteText(std::string_view text);

// "Character", "Left", "Right", or the number for any other word.
std::string PlacementName(std::uint16_t placement);

// A name that stays inside the baggage folder: not empty, at most 143
// characters, not "." or "..", without separators or a drive colon.
bool IsSafeBaggageName(std::string_view name);

}  // namespace pbhost
