// pibrel parse and pibrel build: the control string as JSON fields, and the
// control string built from options.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "controldata/control_string.h"
#include "controldata/text_areas.h"
#include "controldata/unsigned_number.h"
#include "resources/limit_texts.h"

namespace cli {
namespace {

using controldata::BuildControlString;
using controldata::ControlFields;
using controldata::ControlSettings;

constexpr std::string_view kStringTooLong = TEXT_STRING_TOO_LONG;
constexpr std::string_view kTooManyColours = TEXT_TOO_MANY_COLOURS;

constexpr int kExitTooLong = 3;
constexpr int kExitTooManyColours = 4;

// A JSON string: bytes pass unchanged but the quote, the backslash and the
// control characters, which JSON does not allow bare.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          json += escape;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

std::string FieldsAsJson(const ControlFields& fields) {
  const controldata::GraphicOptions& o = fields.options;
  std::string json = "{\"archive\":" + JsonString(fields.archive);
  json += ",\"selection\":" + JsonString(fields.selection);
  const std::pair<const char*, int> numbers[] = {
      {"paletteLevels", o.paletteLevels},
      {"extraColours", o.extraColours},
      {"flags", o.flags},
      {"advanceRate", o.advanceRate},
      {"transparentRed", o.transparentRed},
      {"transparentGreen", o.transparentGreen},
      {"transparentBlue", o.transparentBlue},
      {"transparentIndex", controldata::TransparentIndex(o)},
  };
  for (const auto& [key, value] : numbers) {
    json += ",\"" + std::string(key) + "\":" + std::to_string(value);
  }
  return json + ",\"macro\":" + JsonString(fields.macro) + "}";
}

int RunParse(const Args& args) {
  if (args.size() != 1) return UsageError(kParseCommand, "expects one control string");
  PrintLine(FieldsAsJson(controldata::ParseControlString(args[0])));
  return 0;
}

struct BuildCall {
  ControlSettings settings;
  uint16_t bufferSize = 256;
  bool preview = false;
};

// Fills call from the options; an empty result means the call was good, else
// it holds the problem.
std::string ReadBuildOptions(const Args& args, BuildCall& call) {
  bool haveArchive = false;
  bool haveSelection = false;
  ControlSettings& s = call.settings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--preview") {
      call.preview = true;
      continue;
    }
    if (i + 1 == args.size()) return option + " needs a value or is unknown";
    const std::string& value = args[++i];
    if (option == "--archive") {
      if (value.size() > controldata::kNameMax) return "archive name longer than 143 characters";
      // The field would end at the ";" and the rest be read as the selection.
      if (value.find(';') != std::string::npos) return "archive name holding \";\"";
      s.archive = value;
      haveArchive = true;
    } else if (option == "--selection") {
      s.selection = value;
      haveSelection = true;
    } else if (option == "--macro") {
      s.macro = value;
    } else {
      const uint32_t maximum = option == "--colour" ? 16 : 65535;
      const std::optional<uint32_t> number = controldata::ReadUnsigned(value, maximum);
      if (!number) {
        return option + " takes a number from 0 to " + std::to_string(maximum) +
               ", not \"" + value + "\"";
      }
      const auto word = static_cast<uint16_t>(*number);
      if (option == "--palette-levels") s.paletteLevels = word;
      else if (option == "--extra-colours") s.extraColours = word;
      else if (option == "--flags") s.flags = word;
      else if (option == "--advance-rate") s.advanceRate = word;
      else if (option == "--colour") s.colourIndex = word;
      else if (option == "--buffer-size") call.bufferSize = word;
      else return "unknown option " + option;
    }
  }
  if (!haveArchive) return "--archive is missing";
  if (!haveSelection) return "--selection is missing";
  return {};
}

int RunBuild(const Args& args) {
  BuildCall call;
  const std::string problem = ReadBuildOptions(args, call);
  if (!problem.empty()) return UsageError(kBuildCommand, problem);
  if (!call.preview &&
      !controldata::MeetsColourLimit(call.settings.paletteLevels, call.settings.extraColours)) {
    PrintErrorLine(kTooManyColours);
    return kExitTooManyColours;
  }
  const controldata::BuiltControlString built =
      BuildControlString(call.settings, call.bufferSize, !call.preview);
  PrintLine(built.text);
  if (!built.meetsLengthLimit) {
    PrintErrorLine(kStringTooLong);
    return kExitTooLong;
  }
  return 0;
}

}  // namespace

const Command kParseCommand{
    "parse",
    "STRING",
    "Prints the fields of a control string as one JSON object on one line.",
    "The keys are archive, selection, paletteLevels, extraColours, flags,\n"
    "advanceRate, transparentRed, transparentGreen, transparentBlue,\n"
    "transparentIndex and macro (with \",\" restored). STRING is the text after\n"
    "the host buffer's tag; the leading \"!\" is optional. An archive name\n"
    "without \".\" gets \".LZH\"; an archive name over 143 characters comes back\n"
    "empty, a selection over 199 characters is cut, numbers after the seventh\n"
    "are dropped.",
    RunParse,
};

const Command kBuildCommand{
    "build",
    "--archive A --selection S [--palette-levels N] [--extra-colours N] [--flags N] "
    "[--advance-rate N] [--colour INDEX] [--macro M] [--buffer-size N] [--preview]",
    "Builds a control string from its fields and prints it.",
    "Defaults: palette levels 6, extra colours 0, flags 0, advance rate 0,\n"
    "colour index 0 (none; 1 to 16 pick a transparent colour), no macro, buffer\n"
    "size 256. Numbers are 0 to 65535. A selection beginning with \"*\" is built\n"
    "empty; only flag bits 0 to 5 are written. The archive name takes at most\n"
    "143 characters and no \";\"; a selection past 199 characters is cut.\n"
    "Exit 4, with the editor's message on stderr and nothing on stdout, when\n"
    "levels^3 + extra colours exceeds 236. Exit 3, with the string without its\n"
    "macro on stdout and the editor's message on stderr, when the string and\n"
    "macro need more than the buffer size - 60. With --preview neither limit\n"
    "applies and a long macro is cut as the editor's preview line cuts it.",
    RunBuild,
};

}  // namespace cli
