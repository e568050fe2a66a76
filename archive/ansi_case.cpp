#include "archive/ansi_case.h"

namespace archive {

char AnsiUpperChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe ligature
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: break;
  }
  // Latin-1 small letters, but the division sign, which has no capital.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  return c;
}

void AnsiUpper(char* text) {
  for (; *text != '\0'; ++text) *text = AnsiUpperChar(*text);
}

bool AnsiEqualNoCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (AnsiUpperChar(*a) != AnsiUpperChar(*b)) return false;
  }
  return *a == *b;
}

}  // namespace archive
