// The plain-text source of a help file, as a help author writes it:
//
//   ; a comment line
//   .help CAPTION            the help window's caption, once, before the topics
//   .topic CONTEXT [NUMBER]  starts a topic; NUMBER is what a program asks
//                            WinHelp for (HELP_CONTEXT); the first topic is the contents
//   .title TITLE             the topic's title, shown at its top
//   ## TEXT                  a sub-heading
//   - TEXT                   an indented list item
//   TEXT                     a paragraph
//
// The lines that follow a paragraph, item or sub-heading carry it on; a blank
// line ends it. Inside a text, **TEXT** is bold and [TEXT](CONTEXT) jumps to
// the topic CONTEXT. Context names use letters, digits, "_" and ".".
#pragma once

#include <string>
#include <string_view>

#include "resources/help_document.h"

namespace resgen {

struct SourceResult {
  HelpDocument document;
  std::string error;  // empty when the source was read; else what is wrong
  int line = 0;       // where, counted from 1
};

SourceResult ParseHelpSource(std::string_view source);

}  // namespace resgen
