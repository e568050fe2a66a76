// Stands in for an outside editor. `stand_in_editor change FILE` appends
// kStandInEdit to FILE after a while longer than a hand-off, as a person would
// before closing the editor; `stand_in_editor quit FILE` ends at once, as a
// program that hands the file to another.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "dialog/outside_editor.h"
#include "tests/dialog/stand_in_editor.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "quit") == 0) return 0;
  if (std::strcmp(argv[1], "change") != 0) return 2;
  Sleep(kHandOffMilliseconds + 1000);
  std::FILE* file = std::fopen(argv[2], "ab");
  if (file == nullptr) return 1;
  std::fputs(kStandInEdit, file);
  return std::fclose(file) == 0 ? 0 : 1;
}
