// Letter case of the Windows code page for Western languages (1252), the same
// natively and on Windows, so that a name is upper-cased alike everywhere.
#pragma once

namespace archive {

// The capital of a code-page-1252 byte; bytes without one come back unchanged.
char AnsiUpperChar(char c);

// Upper-cases a zero-terminated text in place.
void AnsiUpper(char* text);

// Whole-text compare that takes each letter as equal to its capital.
bool AnsiEqualNoCase(const char* a, const char* b);

}  // namespace archive
