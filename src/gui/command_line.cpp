/*
 * Turns the program's arguments into a CommandLine and builds its help text. parseCommandLine
 * walks the arguments left to right: splitOption separates "--name=value", takeValue otherwise
 * takes the next argument, and secondsFrom checks numbers. Help and version return at once, the
 * first bad option returns an Error result from refused, and once every argument is read
 * checkedCombination rejects options that cannot go together.
 */
#include "gui/command_line.h"

#include <charconv>
#include <string_view>

namespace quelin::gui {

namespace {

// Only action and error are set; every other field keeps its default.
CommandLine refused(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(error);
  return result;
}

// Splits "--name=value" into its two parts; a plain "--name" has no value.
std::pair<std::string_view, std::optional<std::string>> splitOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  // Only arguments that start with "--" and contain "=" are split, so "-h", "--demo" and "x=y"
  // come back whole with no value.
  if (argument.substr(0, 2) != "--" || equals == std::string_view::npos) {
    return {argument, std::nullopt};
  }
  // The value is everything after the first "=": "--page=2" gives ("--page", "2"), "--a=b=c" gives
  // value "b=c", and "--port=" gives an empty value, which callers refuse.
  return {argument.substr(0, equals), std::string(argument.substr(equals + 1))};
}

// Whole seconds from `least` up to an hour; anything else (a sign, a fraction, trailing
// characters) is refused.
constexpr int kMostSeconds = 3600;

std::optional<int> secondsFrom(const std::optional<std::string>& value, int least) {
  if (!value || value->empty()) {
    return std::nullopt;
  }
  int seconds = 0;
  const char* end = value->data() + value->size();
  // from_chars on an int takes a leading minus but not a plus: "-5" parses and then fails the
  // least test, "+5" and "1.5" fail, "10s" stops before the end, and an out-of-range number
  // reports a failure.
  const auto [stop, failure] = std::from_chars(value->data(), end, seconds);
  if (failure != std::errc() || stop != end || seconds < least || seconds > kMostSeconds) {
    return std::nullopt;
  }
  return seconds;
}

// Each of these ends the program by itself, so at most one can be asked for.
int programEndersIn(const CommandLine& commandLine) {
  // For example --screenshot with --quit-when-shown counts 2 and is refused.
  return (commandLine.screenshot ? 1 : 0) + (commandLine.quitWhenShown ? 1 : 0) +
         (commandLine.tickStatsSeconds ? 1 : 0);
}

CommandLine checkedCombination(CommandLine result) {
  if (result.demo && result.port) {
    return refused("--demo and --port cannot be used together");
  }
  if (programEndersIn(result) > 1) {
    return refused("--screenshot, --quit-when-shown and --tick-stats cannot be used together");
  }
  // A given --settle of 0 still holds a value, so it is accepted only when --tick-stats is
  // present.
  if (result.settleSeconds && !result.tickStatsSeconds) {
    return refused("--settle needs --tick-stats");
  }
  return result;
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
      // A following argument that starts with "--" is left for the loop, but one with a single
      // dash is taken: "--port -h" sets port to "-h", and ++i makes the loop skip it.
      if (i + 1 < arguments.size() && arguments[i + 1].substr(0, 2) != "--") {
        return arguments[++i];
      }
      return std::nullopt;
    };
    // Help and version return without checkedCombination and ignore what follows, but an earlier
    // bad option has already returned its error: "--bogus --help" is refused.
    if (name == "--help" || name == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (name == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    // A flag written with a value, such as "--demo=1", matches none of the branches and is
    // reported as an unknown option.
    if (name == "--demo" && !inlineValue) {
      result.demo = true;
    } else if (name == "--service" && !inlineValue) {
      result.service = true;
    } else if (name == "--tables" && !inlineValue) {
      result.tables = true;
    } else if (name == "--quit-when-shown" && !inlineValue) {
      result.quitWhenShown = true;
    } else if (name == "--tick-stats") {
      // A repeated option overwrites the earlier value, so the last one wins.
      result.tickStatsSeconds = secondsFrom(takeValue(), 1);
      if (!result.tickStatsSeconds) {
        return refused("--tick-stats needs a number of seconds from 1 to 3600");
      }
    } else if (name == "--settle") {
      result.settleSeconds = secondsFrom(takeValue(), 0);
      if (!result.settleSeconds) {
        return refused("--settle needs a number of seconds from 0 to 3600");
      }
    } else if (name == "--page") {
      const std::optional<std::string> value = takeValue();
      // Exactly one digit from 0 to 5: "05" and "6" are refused.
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
      // The whole argument is quoted, including any "=value".
      return refused("unknown option: " + arguments[i]);
    }
  }
  // Runs only after every argument has been read, so a conflict is reported whatever the options'
  // order.
  return checkedCombination(std::move(result));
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
         "  --tables           open the table area beside the Voice Manager page once started\n"
         "  --trace FILE       write every frame sent and received to FILE, one line each, for\n"
         "                     service work (the file is created, or emptied first)\n"
         "  --service          also show the service controls (for service work on the instrument)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Measurement options (for technicians):\n"
         "  --quit-when-shown  print the milliseconds from the start of the process (and from the\n"
         "                     start of main) to the first showing of the window, then close\n"
         "  --tick-stats SECONDS\n"
         "                     record the intervals between the 10 ms timer's ticks for SECONDS,\n"
         "                     then print their count, median, 99th percentile and maximum in ms\n"
         "                     and close the program\n"
         "  --settle SECONDS   with --tick-stats: begin recording SECONDS after start-up\n"
         "                     (default 0)\n";
}

}  // namespace quelin::gui
