#include "cli/cli_options.h"

#include <charconv>

namespace quelin::cli {

namespace {

constexpr int kLongestWaitMs = 24 * 60 * 60 * 1000;

bool parseWait(const std::string& text, int& waitMs) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLongestWaitMs) {
    return false;
  }
  waitMs = value;
  return true;
}

bool parseSeconds(const std::string& text, std::optional<double>& seconds) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > kLongestWaitMs / 1000.0) {
    return false;
  }
  seconds = value;
  return true;
}

// Splits "--name=value"; the value is empty when there is no '='.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& word) {
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos) {
    return {word, std::nullopt};
  }
  return {word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& words) {
  ParseResult result;
  CliRequest& request = result.request;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "-h" || word == "--help") {
      request.help = true;
      continue;
    }
    if (word.rfind("--", 0) != 0) {
      if (request.command.empty()) {
        request.command = word;
      } else {
        request.arguments.push_back(word);
      }
      continue;
    }
    auto [name, value] = splitOption(word);
    if (name == "--version" && !value) {
      request.version = true;
    } else if (name == "--hex" && !value) {
      request.hex = true;
    } else if (name == "--port" || name == "--wait" || name == "--seconds") {
      if (!value) {
        if (i + 1 == words.size()) {
          result.error = name + " needs a value";
          return result;
        }
        value = words[++i];
      }
      if (name == "--port") {
        request.port = *value;
      } else if (name == "--seconds") {
        if (!parseSeconds(*value, request.seconds)) {
          result.error = "--seconds needs a number of seconds, not '" + *value + "'";
          return result;
        }
      } else if (!parseWait(*value, request.waitMs)) {
        result.error = "--wait needs a number of milliseconds, not '" + *value + "'";
        return result;
      }
    } else {
      result.error = "unknown option " + word;
      return result;
    }
  }
  return result;
}

}  // namespace quelin::cli
