#include "resources/help_source.h"

#include <charconv>
#include <set>
#include <vector>

namespace helpgen {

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
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// "[TEXT](" starts a jump; any other "[" is text, as in "[Baggage]".
bool IsJump(std::string_view text, std::size_t at) {
  if (text[at] != '[') return false;
  const std::size_t close = text.find(']', at);
  return close != std::string_view::npos && text.compare(close, 2, "](") == 0;
}

// Splits a paragraph's text into runs at "**" and at "[TEXT](CONTEXT)".
std::vector<Run> Runs(std::string_view text, Font plain) {
  std::vector<Run> runs;
  bool bold = false;
  std::string current;
  const auto flush = [&] {
    if (!current.empty()) runs.push_back({current, bold ? Font::bold : plain, ""});
    current.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 2, "**") == 0) {
      flush();
      bold = !bold;
      at += 2;
    } else if (IsJump(text, at)) {
      const std::size_t close = text.find(']', at);
      const std::size_t end = text.find(')', close);
      if (end == std::string_view::npos) throw Failure{"a \"](\" without its \")\""};
      const std::string_view target = text.substr(close + 2, end - close - 2);
      if (!IsContextName(target)) throw Failure{"a jump to \"" + std::string(target) + "\""};
      flush();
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

class Reader {
 public:
  void Line(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return EndParagraph();
    if (line.front() == ';') return;
    if (line.front() == '.') return Command(line);
    if (!topic_) throw Failure{"text before the first .topic"};
    if (line.starts_with("## ")) return StartParagraph(ParagraphKind::heading, line.substr(3));
    if (line.starts_with("- ")) return StartParagraph(ParagraphKind::item, line.substr(2));
    if (text_.empty()) return StartParagraph(ParagraphKind::body, line);
    text_ += ' ';
    text_ += line;
  }

  HelpDocument Finish() {
    EndParagraph();
    EndTopic();
    if (document_.topics.empty()) throw Failure{"no .topic"};
    for (const auto& [context, line] : jumps_) {
      if (!contexts_.contains(context))
        throw Failure{"a jump to \"" + context + "\", which no .topic names", line};
    }
    return std::move(document_);
  }

  int line_ = 0;

 private:
  void Command(std::string_view line) {
    EndParagraph();
    const std::size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
    if (name == ".help") {
      if (topic_) throw Failure{".help after the first .topic"};
      document_.title = rest;
    } else if (name == ".topic") {
      EndTopic();
      StartTopic(rest);
    } else if (name == ".title") {
      if (!topic_) throw Failure{".title before the first .topic"};
      if (rest.empty()) throw Failure{".title without a title"};
      topic_->title = rest;
      topic_->paragraphs.insert(topic_->paragraphs.begin(),
                                {ParagraphKind::title, {{std::string(rest), Font::title, ""}}});
    } else {
      throw Failure{"an unknown command " + std::string(name)};
    }
  }

  void StartTopic(std::string_view arguments) {
    const std::size_t space = arguments.find(' ');
    const std::string context(arguments.substr(0, space));
    if (!IsContextName(context)) throw Failure{".topic needs a context name"};
    if (!contexts_.insert(context).second) throw Failure{"a second .topic " + context};
    Topic topic{context, 0, "", {}};
    if (space != std::string_view::npos) {
      const std::string_view number = Trim(arguments.substr(space));
      const auto [end, error] =
          std::from_chars(number.data(), number.data() + number.size(), topic.mapNumber);
      if (error != std::errc{} || end != number.data() + number.size() || topic.mapNumber == 0)
        throw Failure{".topic number \"" + std::string(number) + "\""};
      if (!numbers_.insert(topic.mapNumber).second)
        throw Failure{"a second .topic with number " + std::string(number)};
    }
    document_.topics.push_back(std::move(topic));
    topic_ = &document_.topics.back();
  }

  void EndTopic() {
    if (topic_ && topic_->title.empty())
      throw Failure{"topic " + topic_->context + " has no .title"};
    topic_ = nullptr;
  }

  void StartParagraph(ParagraphKind kind, std::string_view text) {
    EndParagraph();
    kind_ = kind;
    text_ = text;
    paragraphLine_ = line_;
  }

  void EndParagraph() {
    if (text_.empty()) return;
    Paragraph paragraph{kind_, {}};
    try {
      paragraph.runs = Runs(text_, kind_ == ParagraphKind::heading ? Font::heading : Font::body);
    } catch (Failure& failure) {
      failure.line = paragraphLine_;  // told at the paragraph's first line
      throw;
    }
    for (const Run& run : paragraph.runs) {
      if (!run.jumpTo.empty()) jumps_.push_back({run.jumpTo, paragraphLine_});
    }
    topic_->paragraphs.push_back(std::move(paragraph));
    text_.clear();
  }

  HelpDocument document_;
  Topic* topic_ = nullptr;
  ParagraphKind kind_ = ParagraphKind::body;
  std::string text_;
  int paragraphLine_ = 0;
  std::set<std::string> contexts_;
  std::set<std::uint32_t> numbers_;
  std::vector<std::pair<std::string, int>> jumps_;
};

}  // namespace

SourceResult ParseHelpSource(std::string_view source) {
  Reader reader;
  try {
    while (!source.empty()) {
      ++reader.line_;
      const std::size_t end = source.find('\n');
      reader.Line(source.substr(0, end));
      source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    }
    return {reader.Finish(), "", 0};
  } catch (const Failure& failure) {
    return {{}, failure.what, failure.line != 0 ? failure.line : reader.line_};
  }
}

}  // namespace helpgen
