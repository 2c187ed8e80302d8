#include "gui/command_line.h"

#include <string_view>

namespace quelin::gui {

namespace {

CommandLine refused(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(error);
  return result;
}

// Splits "--name=value" into its two parts; a plain "--name" has no value.
std::pair<std::string_view, std::optional<std::string>> splitOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (argument.substr(0, 2) != "--" || equals == std::string_view::npos) {
    return {argument, std::nullopt};
  }
  return {argument.substr(0, equals), std::string(argument.substr(equals + 1))};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    auto [name, inlineValue] = splitOption(arguments[i]);
    // The value follows the option, unless it was written with "=". A following option is
    // not taken for a value.
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (inlineValue) {
        return inlineValue;
      }
      if (i + 1 < arguments.size() && arguments[i + 1].substr(0, 2) != "--") {
        return arguments[++i];
      }
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (name == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    if (name == "--demo" && !inlineValue) {
      result.demo = true;
    } else if (name == "--service" && !inlineValue) {
      result.service = true;
    } else if (name == "--page") {
      const std::optional<std::string> value = takeValue();
      if (!value || value->size() != 1 || (*value)[0] < '0' || (*value)[0] > '5') {
        return refused("--page needs a page number from 0 to 5");
      }
      result.page = (*value)[0] - '0';
    } else if (name == "--port" || name == "--screenshot" || name == "--trace") {
      std::optional<std::string> value = takeValue();
      if (!value || value->empty()) {
        return refused(std::string(name) + " needs a value");
      }
      (name == "--port" ? result.port : name == "--trace" ? result.trace : result.screenshot) = std::move(value);
    } else {
      return refused("unknown option: " + arguments[i]);
    }
  }
  if (result.demo && result.port) {
    return refused("--demo and --port cannot be used together");
  }
  return result;
}

std::string usageText(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Control program for the digital theremin.\n"
         "\n"
         "Options:\n"
         "  --demo             start on the built-in demo instrument instead of the saved port\n"
         "  --port NAME        start on the port NAME instead of the saved port (not saved)\n"
         "  --screenshot FILE  three seconds after start, save the window as a PNG image in FILE,\n"
         "                     then close the program\n"
         "  --page N           show page N (0 General Info ... 5 Misc) once started\n"
         "  --trace FILE       write every frame sent and received to FILE, one line each, for\n"
         "                     service work (the file is created, or emptied first)\n"
         "  --service          also show the service controls (for service work on the instrument)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}

}  // namespace quelin::gui
