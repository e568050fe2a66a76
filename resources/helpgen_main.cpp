// pbred_helpgen SOURCE OUTPUT: writes the help file OUTPUT (PIBRED.HLP) from
// its plain-text source.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "resources/help_file.h"
#include "resources/help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pbred_helpgen SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pbred_helpgen: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const resgen::SourceResult parsed = resgen::ParseHelpSource(source);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], parsed.line, parsed.error.c_str());
    return 1;
  }
  const resgen::HelpFileResult help = resgen::HelpFileBytes(parsed.document);
  if (!help.error.empty()) {
    std::fprintf(stderr, "pbred_helpgen: %s\n", help.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(help.bytes.data()),
            static_cast<std::streamsize>(help.bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "pbred_helpgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
