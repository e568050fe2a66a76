// The embedded window's control string: taking a stored string apart into its
// fields and putting the fields together again.
//   !ARCHIVE;SELECTION;[numbers joined by "/"][;;MACRO with "," as "~"]
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "controldata/graphic_options.h"

namespace controldata {

// The parsed form of a control string.
struct ControlFields {
  std::string archive;    // at most 143 characters
  std::string selection;  // at most 199 characters
  GraphicOptions options;
  std::string macro;  // with "," restored
};

// Takes a control string (the text after the host buffer's tag) apart. An
// archive name that does not fit its area is dropped whole (left empty), since
// a cut name would name another file; a longer selection keeps its first 199
// characters; numbers after the seventh are read and dropped. Each field
// still ends at its ";".
ControlFields ParseControlString(std::string_view text);

// Reads the number list that starts at position into the option slots, first
// slot first, and returns the position where it stopped. Values wrap within
// 16 bits.
std::size_t ReadNumberList(std::string_view text, std::size_t position,
                           GraphicOptions& options);

// The values that the edit dialog builds a control string from.
struct ControlSettings {
  std::string archive;    // taken to at most 143 characters
  std::string selection;  // taken to at most 199 characters
  uint16_t paletteLevels = 6;
  uint16_t extraColours = 0;
  uint16_t flags = 0;  // only the shown bits are written
  uint16_t advanceRate = 0;
  int colourIndex = 0;  // into TransparentColors; outside 1..16 means none
  std::string macro;
};

struct BuiltControlString {
  std::string text;  // begins with "!"
  bool meetsLengthLimit = true;
};

// Builds the control string. With applyLengthLimit, a string that breaks the
// length limit comes back without its macro; without it (the preview) a long
// macro is cut to what the buffer would hold.
BuiltControlString BuildControlString(const ControlSettings& settings,
                                      uint16_t bufferSize,
                                      bool applyLengthLimit);

// The length limit: n (the string without "!" and without its macro part) plus
// m (the macro's length) plus 60 must not exceed the buffer size.
bool MeetsLengthLimit(std::size_t n, std::size_t m, uint16_t bufferSize);

}  // namespace controldata
