// A help file's content as its source gives it: topics of paragraphs of runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// Indices into the help file's font table.
enum class Font : std::uint16_t { body = 0, title = 1, heading = 2, bold = 3 };

struct Run {
  std::string text;  // code-page-1252 bytes
  Font font = Font::body;
  std::string jumpTo;  // context name of the topic the run jumps to; empty for plain text
};

enum class ParagraphKind { title, heading, body, item };

struct Paragraph {
  ParagraphKind kind = ParagraphKind::body;
  std::vector<Run> runs;
};

struct Topic {
  std::string context;          // the name jumps use
  std::uint32_t mapNumber = 0;  // the number programs ask for (WinHelp HELP_CONTEXT); 0 for none
  std::string title;
  std::vector<Paragraph> paragraphs;  // the title paragraph first
};

struct HelpDocument {
  std::string title;          // the help window's caption
  std::vector<Topic> topics;  // the first is the contents topic
};

}  // namespace resgen
