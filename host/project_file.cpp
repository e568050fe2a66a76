#include "host/project_file.h"


#include "archive/ansi_case.h"
#include "controldata/unsigned_number.h"

namespace pbhost {
namespace {

constexpr const char* kPlacementNames[] = {"Character", "Left", "Right"};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The next word of s, with s moved past it.
std::string_view TakeWord(std::string_view& s) {
  s = Trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s = Trim(s.substr(end));
  return word;
}

bool SameWord(std::string_view a, const char* b) {
  return archive::AnsiEqualNoCase(std::string(a).c_str(), b);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a whole quoted text; the message says what is wrong when it cannot.
bool UnquoteText(std::string_view s, std::string& out, std::string& message) {
  if (s.empty() || s.front() != '"') {
    message = "expected a text in double quotes";
    return false;
  }
  out.clear();
  std::size_t i = 1;
  for (;;) {
    if (i >= s.size()) {
      message = "the closing double quote is missing";
      return false;
    }
    char c = s[i++];
    if (c == '"') break;
    if (c == '\0') {
      message = "a NUL byte cannot be part of a text";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= s.size()) {
      message = "the closing double quote is missing";
      return false;
    }
    char e = s[i++];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' || e == 'X') {
      int high = i < s.size() ? HexDigit(s[i]) : -1;
      int low = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
      if (high < 0 || low < 0) {
        message = "\\x needs two hexadecimal digits";
        return false;
      }
      if (high == 0 && low == 0) {
        message = "a NUL byte cannot be part of a text";
        return false;
      }
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      message = std::string("unknown escape \\") + e;
      return false;
    }
  }
  if (!Trim(s.substr(i)).empty()) {
    message = "unexpected text after the closing double quote";
    return false;
  }
  return true;
}

bool ParsePlacement(std::string_view word, std::uint16_t& placement) {
  for (std::uint16_t i = 0; i < 3; ++i) {
    if (SameWord(word, kPlacementNames[i])) {
      placement = i;
      return true;
    }
  }
  const auto value = controldata::ReadUnsigned(word, 65535);
  if (!value) return false;
  placement = static_cast<std::uint16_t>(*value);
  return true;
}

// One line that is neither blank nor a comment; an empty message means read.
std::string ParseLine(std::string_view line, Project& project, bool& bufferSeen) {
  std::string_view rest = line;
  std::string_view keyword = TakeWord(rest);
  std::string message;
  if (SameWord(keyword, "buffer")) {
    const auto size = controldata::ReadUnsigned(rest, 65535);
    if (!size || *size < kMinBufferSize)
      return "the buffer size must be a number from " + std::to_string(kMinBufferSize) +
             " to 65535";
    if (bufferSeen) return "the buffer size is given twice";
    bufferSeen = true;
    project.bufferSize = static_cast<std::uint16_t>(*size);
    return {};
  }
  if (SameWord(keyword, "window")) {
    EmbeddedWindow window;
    if (!ParsePlacement(TakeWord(rest), window.placement))
      return "the placement must be Character, Left, Right or a number up to 65535";
    if (!UnquoteText(rest, window.control, message)) return message;
    project.windows.push_back(std::move(window));
    return {};
  }
  if (SameWord(keyword, "pending")) {
    std::string name;
    if (!UnquoteText(rest, name, message)) return message;
    if (!IsSafeBaggageName(name)) return "not a baggage file name: " + QuoteText(name);
    for (const std::string& known : project.pending)
      if (archive::AnsiEqualNoCase(known.c_str(), name.c_str())) return {};
    project.pending.push_back(std::move(name));
    return {};
  }
  return "unknown line; expected buffer, window or pending";
}

}  // namespace

ProjectParse ParseProject(std::string_view text) {
  ProjectParse result;
  bool bufferSeen = false;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    std::string message = ParseLine(line, result.project, bufferSeen);
    if (!message.empty()) result.errors.push_back({number, std::move(message)});
  }
  return result;
}

std::string QuoteText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string PlacementName(std::uint16_t placement) {
  return placement < 3 ? kPlacementNames[placement] : std::to_string(placement);
}

std::string WriteProject(const Project& project) {
  std::string out =
      "# PBHOST help project. Lines: buffer SIZE; window PLACEMENT \"CONTROL STRING\";\n"
      "# pending \"NAME\" (a baggage file the editor will create). In quotes: \\\\ \\\" \\xHH.\n";
  out += "buffer " + std::to_string(project.bufferSize) + "\n";
  for (const EmbeddedWindow& window : project.windows)
    out += "window " + PlacementName(window.placement) + " " + QuoteText(window.control) + "\n";
  for (const std::string& name : project.pending) out += "pending " + QuoteText(name) + "\n";
  return out;
}

bool IsSafeBaggageName(std::string_view name) {
  if (name.empty() || name.size() > 143 || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace pbhost
