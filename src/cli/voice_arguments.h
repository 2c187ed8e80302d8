#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quelin::cli {

// The arguments of the Voice Manager's commands (`voice ...`, `config ...`), read before any
// port is opened.
struct VoiceArguments {
  static constexpr std::int32_t kVoices = 12;
  static constexpr std::int32_t kAttackLevels = 4;
  // The list's rows: 0 is the name, the parameters follow.
  static constexpr std::int32_t kMostParameterRows = 24;
  static constexpr std::size_t kNameLength = 32;

  std::int32_t number = 0;  // select: the voice; attack: the level; set: the row
  std::int32_t value = 0;   // set: the value typed
  bool on = false;          // mute: on
  std::string text;         // rename: the name in Windows-1252; save, load, diff: the file
  std::vector<std::string> warnings;
};

// The arguments of `command` ("voice select", ...), or the message that names the first one that
// is wrong.
std::variant<VoiceArguments, std::string> parseVoiceArguments(const std::string& command,
                                                              const std::vector<std::string>& arguments);

}  // namespace quelin::cli
