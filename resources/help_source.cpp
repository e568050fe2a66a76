/*
 * Reads the help source line by line into a HelpDocument. ReadLine sorts the lines into commands
 * and text; text gathers in Reading until a blank line, a command, a new heading or item, or the
 * end of the source closes the paragraph, and then it is split into runs. Errors are thrown as
 * Failure from wherever they are found and turned into a result with a line number by
 * ParseHelpSource. Jump targets are checked at the end, because a jump may name a topic that comes
 * later.
 */
#include "resources/help_source.h"

#include <charconv>
#include <set>
#include <vector>

namespace resgen {

namespace {

struct Failure {
  std::string what;
  int line = 0;  // when not the line being read
};

bool IsContextName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Dropping '\r' lets sources with CR LF line ends read the same as those with LF.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// "[TEXT](" starts a jump; any other "[" is text, as in "[Baggage]".
bool IsJump(std::string_view text, std::size_t at) {
  if (text[at] != '[') return false;
  const std::size_t close = text.find(']', at);
  // The test for npos has to come first: compare throws when its start lies beyond the text.
  return close != std::string_view::npos && text.compare(close, 2, "](") == 0;
}

// Splits a paragraph's text into runs at "**" and at "[TEXT](CONTEXT)".
std::vector<Run> Runs(std::string_view text, Font plain) {
  std::vector<Run> runs;
  bool bold = false;
  std::string current;
  const auto flush = [&] {
    // Empty text makes no run, so "****" or a jump at the very start leaves no empty run behind.
    if (!current.empty()) runs.push_back({current, bold ? Font::bold : plain, ""});
    current.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 2, "**") == 0) {
      flush();
      bold = !bold;
      at += 2;
    } else if (IsJump(text, at)) {
      // In "[Bags](bags)" close is 5 and end is 11, so the target is the 4 characters from 7 and
      // the run's text the 4 from 1.
      const std::size_t close = text.find(']', at);
      const std::size_t end = text.find(')', close);
      if (end == std::string_view::npos) throw Failure{"a \"](\" without its \")\""};
      const std::string_view target = text.substr(close + 2, end - close - 2);
      if (!IsContextName(target)) throw Failure{"a jump to \"" + std::string(target) + "\""};
      flush();
      // A jump takes the paragraph's plain font even between "**" marks, and a "**" inside its
      // brackets stays as text.
      runs.push_back(
          {std::string(text.substr(at + 1, close - at - 1)), plain, std::string(target)});
      at = end + 1;
    } else {
      current += text[at++];
    }
  }
  if (bold) throw Failure{"a \"**\" without its end"};
  flush();
  return runs;
}

// What the reading of a source has built so far.
struct Reading {
  HelpDocument document;
  // Points into document.topics, whose elements move when the vector grows; StartTopic sets it
  // anew after each push_back.
  Topic* topic = nullptr;  // the one being read
  ParagraphKind kind = ParagraphKind::body;
  std::string text;  // the paragraph being read
  int line = 0;
  int paragraphLine = 0;
  std::set<std::string> contexts;
  std::set<std::uint32_t> numbers;
  std::vector<std::pair<std::string, int>> jumps;  // context and line of every jump
};

// The help file counts a paragraph's characters in 15 bits.
constexpr std::size_t kLongestParagraph = 32000;

void EndParagraph(Reading& r) {
  // Empty text means that no paragraph is open, so this can be called at any boundary, even twice
  // in a row.
  if (r.text.empty()) return;
  if (r.text.size() > kLongestParagraph)
    throw Failure{"a paragraph of more than 32000 characters", r.paragraphLine};
  Paragraph paragraph{r.kind, {}};
  try {
    paragraph.runs = Runs(r.text, r.kind == ParagraphKind::heading ? Font::heading : Font::body);
  } catch (Failure& failure) {
    failure.line = r.paragraphLine;  // told at the paragraph's first line
    throw;
  }
  for (const Run& run : paragraph.runs) {
    if (!run.jumpTo.empty()) r.jumps.push_back({run.jumpTo, r.paragraphLine});
  }
  r.topic->paragraphs.push_back(std::move(paragraph));
  r.text.clear();
}

void StartParagraph(Reading& r, ParagraphKind kind, std::string_view text) {
  // Comes first, because kind, text and paragraphLine still describe the previous paragraph until
  // it is stored.
  EndParagraph(r);
  r.kind = kind;
  r.text = text;
  r.paragraphLine = r.line;
}

void EndTopic(Reading& r) {
  if (r.topic && r.topic->title.empty())
    throw Failure{"topic " + r.topic->context + " has no .title"};
  r.topic = nullptr;
}

void StartTopic(Reading& r, std::string_view arguments) {
  EndTopic(r);
  const std::size_t space = arguments.find(' ');
  const std::string context(arguments.substr(0, space));
  if (!IsContextName(context)) throw Failure{".topic needs a context name"};
  if (!r.contexts.insert(context).second) throw Failure{"a second .topic " + context};
  Topic topic{context, 0, "", {}};
  if (space != std::string_view::npos) {
    const std::string_view number = Trim(arguments.substr(space));
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), topic.mapNumber);
    // The whole argument must be a number: "12x" stops at the x and fails, as does a value too
    // large for 32 bits. Zero is refused because it stands for a topic without a number.
    if (error != std::errc{} || end != number.data() + number.size() || topic.mapNumber == 0)
      throw Failure{".topic number \"" + std::string(number) + "\""};
    if (!r.numbers.insert(topic.mapNumber).second)
      throw Failure{"a second .topic with number " + std::string(number)};
  }
  r.document.topics.push_back(std::move(topic));
  r.topic = &r.document.topics.back();
}

void SetTitle(Reading& r, std::string_view title) {
  if (!r.topic) throw Failure{".title before the first .topic"};
  if (title.empty()) throw Failure{".title without a title"};
  if (!r.topic->title.empty()) throw Failure{"a second .title in topic " + r.topic->context};
  r.topic->title = title;
  // Inserted at the front, so the title paragraph comes first even when text stands before .title
  // in the topic.
  r.topic->paragraphs.insert(r.topic->paragraphs.begin(),
                             {ParagraphKind::title, {{std::string(title), Font::title, ""}}});
}

// The help window's caption has room for 50 characters.
void SetCaption(Reading& r, std::string_view caption) {
  if (r.topic) throw Failure{".help after the first .topic"};
  if (caption.empty() || caption.size() > 50)
    throw Failure{".help needs a caption of 1 to 50 characters"};
  r.document.title = caption;
}

void ReadCommand(Reading& r, std::string_view line) {
  // Closes the open paragraph while r.topic still points to the topic it belongs to.
  EndParagraph(r);
  const std::size_t space = line.find(' ');
  const std::string_view name = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
  if (name == ".help") return SetCaption(r, rest);
  if (name == ".topic") return StartTopic(r, rest);
  if (name == ".title") return SetTitle(r, rest);
  throw Failure{"an unknown command " + std::string(name)};
}

void ReadLine(Reading& r, std::string_view line) {
  line = Trim(line);
  if (line.empty()) return EndParagraph(r);
  // A comment line does not end the paragraph: the text before and after it is joined.
  if (line.front() == ';') return;
  if (line.front() == '.') return ReadCommand(r, line);
  if (!r.topic) throw Failure{"text before the first .topic"};
  // The line is already trimmed, so a bare "##" does not match and counts as text; after a match,
  // the rest is not empty.
  if (line.starts_with("## ")) return StartParagraph(r, ParagraphKind::heading, line.substr(3));
  if (line.starts_with("- ")) return StartParagraph(r, ParagraphKind::item, line.substr(2));
  if (r.text.empty()) return StartParagraph(r, ParagraphKind::body, line);
  // Lines that follow are joined with one space, and they continue an open heading or item as well
  // as body text.
  r.text += ' ';
  r.text += line;
}

HelpDocument Finish(Reading& r) {
  // The last paragraph has to be stored before EndTopic clears r.topic.
  EndParagraph(r);
  EndTopic(r);
  if (r.document.topics.empty()) throw Failure{"no .topic"};
  if (r.document.title.empty()) throw Failure{"no .help caption"};
  for (const auto& [context, line] : r.jumps) {
    if (!r.contexts.contains(context))
      throw Failure{"a jump to \"" + context + "\", which no .topic names", line};
  }
  // r is a reference, so without std::move the document would be copied.
  return std::move(r.document);
}

}  // namespace

SourceResult ParseHelpSource(std::string_view source) {
  Reading reading;
  try {
    while (!source.empty()) {
      ++reading.line;
      const std::size_t end = source.find('\n');
      ReadLine(reading, source.substr(0, end));
      // The last line needs no '\n', and one at the very end does not start another line.
      source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    }
    return {Finish(reading), "", 0};
  } catch (const Failure& failure) {
    // A Failure without a line of its own gets the line being read; for those found in Finish,
    // such as a missing .topic, that is the source's last line.
    return {{}, failure.what, failure.line != 0 ? failure.line : reading.line};
  }
}

}  // namespace resgen
