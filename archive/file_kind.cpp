#include "archive/file_kind.h"

#include <cstring>

#include "archive/ansi_case.h"

namespace archive {
namespace {

struct KindEntry {
  const char* extension;
  std::string_view label;
};

// In kind order; the first entry is the kind of every other extension.
constexpr KindEntry kKinds[kFileKindCount] = {
    {"", "unknown"}, {"JPG", "photo"},  {"PAL", "palette"},     {"SEG", "hotspots"},
    {"MSK", "mask"}, {"BMP", "bitmap"}, {"SHG", "hypergraphic"},
};

}  // namespace

uint16_t FileKind(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return 0;
  for (uint16_t kind = 1; kind < kFileKindCount; ++kind) {
    if (AnsiEqualNoCase(dot + 1, kKinds[kind].extension)) return kind;
  }
  return 0;
}

bool HasExtension(const char* name, const char* extension) {
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr && AnsiEqualNoCase(dot, extension);
}

std::string_view FileKindLabel(uint16_t kind) {
  return kKinds[kind < kFileKindCount ? kind : 0].label;
}

}  // namespace archive
