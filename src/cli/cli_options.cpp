/*
 * Turns the program's argument words into a CliRequest or an error text. parseCommandLine walks
 * the words once, left to right, and stops at the first error. Help words set a flag. Words
 * without a leading "--" go to takeWord, which builds the command from a group word and its
 * command and then gathers arguments. Options are split at '=' and handed to applyFlag or
 * applyValue, which fill the request and reject a port named by both --demo and --port.
 */
#include "cli/cli_options.h"

#include <charconv>

#include "cli/command_table.h"
#include "link/demo_port_name.h"

namespace quelin::cli {

namespace {

// One day: 86,400,000 ms, which still fits in an int.
constexpr int kLongestWaitMs = 24 * 60 * 60 * 1000;

bool parseWait(const std::string& text, int& waitMs) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a plain non-negative integer: "300ms" fails because parsing stops at
  // 'm', and on failure waitMs keeps its value.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLongestWaitMs) {
    return false;
  }
  waitMs = value;
  return true;
}

// Above 0: a DAC driven for no time at all is never set.
bool parseSeconds(const std::string& text, std::optional<double>& seconds) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "nan" and "inf"; !(value > 0) turns away NaN as well as 0 and below, and
  // the upper bound turns away infinity.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || value > kLongestWaitMs / 1000.0) {
    return false;
  }
  seconds = value;
  return true;
}

// The pitch view's horizontal scales, "1s/div" (0) to "0.5ms/div" (3).
bool parseTimeBase(const std::string& text, std::optional<int>& timebase) {
  constexpr int kLastTimeBase = 3;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLastTimeBase) {
    return false;
  }
  timebase = value;
  return true;
}

// Splits "--name=value"; the value is empty when there is no '='.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& word) {
  // Splits at the first '=': "--png=a=b.png" gives "--png" and "a=b.png", and "--png=" gives a
  // present but empty value.
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos) {
    return {word, std::nullopt};
  }
  return {word.substr(0, equals), word.substr(equals + 1)};
}

bool isFlag(const std::string& name) {
  return name == "--version" || name == "--hex" || name == "--demo" || name == "--no-backup" || name == "--yes";
}

bool takesValue(const std::string& name) {
  return name == "--port" || name == "--wait" || name == "--seconds" || name == "--png" || name == "--timebase" ||
         name == "--trace";
}

// The word that is no option: the command (a group's word and then its command), then its
// arguments.
std::string takeWord(CliRequest& request, const std::string& word) {
  // After a group word such as "voice", the next plain word must complete it: "show" makes "voice
  // show" if findCommand knows it.
  if (isCommandGroup(request.command)) {
    const std::string command = request.command + " " + word;
    if (findCommand(command) == nullptr) {
      return "unknown " + request.command + " command '" + word + "'";
    }
    request.command = command;
    return {};
  }
  if (!request.command.empty()) {
    request.arguments.push_back(word);
    return {};
  }
  if (findCommand(word) == nullptr && !isCommandGroup(word)) {
    return "unknown command '" + word + "'";
  }
  request.command = word;
  return {};
}

std::string applyFlag(CliRequest& request, const std::string& name) {
  if (name == "--version") {
    request.version = true;
  } else if (name == "--hex") {
    request.hex = true;
  } else if (name == "--no-backup") {
    request.noBackup = true;
  } else if (name == "--yes") {
    request.yes = true;
  } else if (request.port && !request.demo) {
    return "--demo and --port both name a port";
  } else {
    request.demo = true;
    request.port = kDemoPortName;
  }
  return {};
}

std::string applyValue(CliRequest& request, const std::string& name, const std::string& value) {
  if (name == "--port") {
    if (request.demo) {
      return "--demo and --port both name a port";
    }
    request.port = value;
  } else if (name == "--png") {
    if (value.empty()) {
      return "--png needs a file name";
    }
    request.png = value;
  } else if (name == "--trace") {
    if (value.empty()) {
      return "--trace needs a file name";
    }
    request.trace = value;
  } else if (name == "--timebase") {
    if (!parseTimeBase(value, request.timebase)) {
      return "--timebase needs 0, 1, 2 or 3, not '" + value + "'";
    }
  } else if (name == "--seconds") {
    if (!parseSeconds(value, request.seconds)) {
      return "--seconds needs a number of seconds above 0, not '" + value + "'";
    }
  } else if (!parseWait(value, request.waitMs)) {
    return "--wait needs a number of milliseconds, not '" + value + "'";
  }
  return {};
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& words) {
  ParseResult result;
  CliRequest& request = result.request;
  for (std::size_t i = 0; i < words.size() && result.error.empty(); ++i) {
    const std::string& word = words[i];
    if (word == "-h" || word == "--help") {
      request.help = true;
    } else if (word.rfind("--", 0) != 0) {
      result.error = takeWord(request, word);
    } else if (auto [name, value] = splitOption(word); isFlag(name)) {
      result.error = value ? name + " takes no value, got '" + word + "'" : applyFlag(request, name);
    } else if (takesValue(name)) {
      if (!value && i + 1 == words.size()) {
        result.error = name + " needs a value";
      } else {
        // Without '=', the next word is taken as the value even when it starts with "--": "--port
        // --demo" sets the port to "--demo".
        result.error = applyValue(request, name, value ? *value : words[++i]);
      }
    } else {
      result.error = "unknown option '" + word + "'";
    }
  }
  return result;
}

}  // namespace quelin::cli
