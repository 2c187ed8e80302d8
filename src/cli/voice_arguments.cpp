/*
 * Parses the arguments of the voice and config commands. The command is looked up in a table that
 * gives its argument shape and usage text. The count is checked from the shape, then take converts
 * and range-checks each value into VoiceArguments. The first error stops parsing and is returned
 * as the message. A name must survive a round trip through Windows-1252 and hold no control byte.
 */
#include "cli/voice_arguments.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/integer_argument.h"
#include "model/windows1252.h"

namespace quelin::cli {

namespace {

enum class Shape { Nothing, Voice, Attack, OnOff, RowValue, Name, File };

struct CommandShape {
  std::string_view command;
  Shape shape;
  std::string_view usage;
};

// Every accepted command needs an entry here; the array length must equal the number of entries.
constexpr std::array<CommandShape, 12> kShapes{{
    {"voice show", Shape::Nothing, ""},
    {"voice select", Shape::Voice, "N"},
    {"voice attack", Shape::Attack, "N"},
    {"voice mute", Shape::OnOff, "on|off"},
    {"voice set", Shape::RowValue, "ROW VALUE"},
    {"voice rename", Shape::Name, "TEXT"},
    {"voice store", Shape::Nothing, ""},
    {"voice save", Shape::File, "FILE.vx"},
    {"voice load", Shape::File, "FILE.vx"},
    {"voice diff", Shape::File, "FILE.vx"},
    {"config save", Shape::File, "FILE.cfg"},
    {"config load", Shape::File, "FILE.cfg"},
}};

// The five bytes Windows-1252 leaves undefined stand for C1 controls.
constexpr std::string_view kUndefinedBytes = "\x81\x8d\x8f\x90\x9d";

// File, Name, Voice, Attack and OnOff each take one argument.
std::size_t expectedCount(Shape shape) {
  switch (shape) {
    case Shape::Nothing:
      return 0;
    case Shape::RowValue:
      return 2;
    default:
      return 1;
  }
}

// The bounds are inclusive. Non-integer text and out-of-range values both give nullopt, so each
// caller reports them in a single message.
std::optional<std::int32_t> numberWithin(const std::string& text, std::int32_t lowest, std::int32_t highest) {
  const std::optional<std::int32_t> number = parseIntegerArgument(text);
  if (!number || *number < lowest || *number > highest) {
    return std::nullopt;
  }
  return number;
}

bool isControl(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  // For example, 0x09 and 0x7F count as controls and 0x41 does not.
  return code < 0x20 || code == 0x7F || kUndefinedBytes.find(byte) != std::string_view::npos;
}

// The name as the instrument keeps it: Windows-1252 text without control characters (the
// instrument shows those as '*').
std::string takeName(const std::string& utf8, VoiceArguments& parsed) {
  const std::string name = utf8ToWindows1252(utf8);
  // If the conversion drops or alters any character, converting back no longer gives the input,
  // and the name is refused.
  if (windows1252ToUtf8(name) != utf8) {
    return "the name '" + utf8 + "' holds characters the instrument cannot keep (it keeps Windows-1252 text)";
  }
  if (std::any_of(name.begin(), name.end(), isControl)) {
    return "the name holds a control character";
  }
  // An over-long name is accepted with a warning rather than refused, and is stored here
  // untrimmed.
  if (name.size() > VoiceArguments::kNameLength) {
    parsed.warnings.push_back("the name is longer than 32 characters; its first 32 are written");
  }
  parsed.text = name;
  return {};
}

std::string takeRowValue(const std::vector<std::string>& arguments, VoiceArguments& parsed) {
  // Row 0 is refused here and sent to voice rename; VALUE gets no range check in this function.
  const std::optional<std::int32_t> row = numberWithin(arguments[0], 1, VoiceArguments::kMostParameterRows);
  if (!row) {
    return "ROW is a parameter row, 1..24 (0 is the name: voice rename), not '" + arguments[0] + "'";
  }
  const std::optional<std::int32_t> value = parseIntegerArgument(arguments[1]);
  if (!value) {
    return "VALUE '" + arguments[1] + "' is not a valid integer value";
  }
  parsed.number = *row;
  parsed.value = *value;
  return {};
}

std::string take(Shape shape, const std::vector<std::string>& arguments, VoiceArguments& parsed) {
  switch (shape) {
    case Shape::Nothing:
      return {};
    case Shape::Voice:
      // Accepts 0..kVoices-1; the message states that range as 0..11.
      if (const auto voice = numberWithin(arguments[0], 0, VoiceArguments::kVoices - 1)) {
        parsed.number = *voice;
        return {};
      }
      return "the voice is 0..11, not '" + arguments[0] + "'";
    case Shape::Attack:
      if (const auto level = numberWithin(arguments[0], 0, VoiceArguments::kAttackLevels - 1)) {
        parsed.number = *level;
        return {};
      }
      return "the attack level is 0..3, not '" + arguments[0] + "'";
    case Shape::OnOff:
      // Only lowercase is accepted, so "ON" is refused.
      if (arguments[0] != "on" && arguments[0] != "off") {
        return "mute is 'on' or 'off', not '" + arguments[0] + "'";
      }
      parsed.on = arguments[0] == "on";
      return {};
    case Shape::RowValue:
      return takeRowValue(arguments, parsed);
    case Shape::Name:
      return takeName(arguments[0], parsed);
    case Shape::File:
      if (arguments[0].empty()) {
        return "the file name is empty";
      }
      parsed.text = arguments[0];
      return {};
  }
  // Reached only for a shape value outside the listed cases, and it reports no error.
  return {};
}

}  // namespace

std::variant<VoiceArguments, std::string> parseVoiceArguments(const std::string& command,
                                                              const std::vector<std::string>& arguments) {
  const auto found = std::find_if(kShapes.begin(), kShapes.end(),
                                  [&command](const CommandShape& shape) { return shape.command == command; });
  if (found == kShapes.end()) {
    return "unknown command '" + command + "'";
  }
  const std::size_t expected = expectedCount(found->shape);
  // A command that takes nothing gets its own message naming the first extra argument: "voice show
  // 3" gives "voice show takes no arguments, got '3'".
  if (expected == 0 && !arguments.empty()) {
    return command + " takes no arguments, got '" + arguments.front() + "'";
  }
  // For example, "voice set 5" gives "voice set needs ROW VALUE, got 1 values".
  if (arguments.size() != expected) {
    return command + " needs " + std::string(found->usage) + ", got " + std::to_string(arguments.size()) + " values";
  }
  VoiceArguments parsed;
  if (std::string error = take(found->shape, arguments, parsed); !error.empty()) {
    return error;
  }
  return parsed;
}

}  // namespace quelin::cli
