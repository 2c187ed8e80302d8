/*
 * Parses quelin-sim's command-line arguments into SimOptions through a table that maps each option
 * name to whether it takes a value and to a function that stores it. parseSimOptions walks the
 * arguments, looks each one up, hands it the following argument when it needs one, and stops at
 * the first error with its message. Number options go through parseNumber, which accepts only a
 * complete decimal number of the target type, and text options are bounded by InstrumentState's
 * lengths.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "sim/instrument_state.h"

namespace quelin::sim {

namespace {

using Parsed = std::variant<SimOptions, OptionsError>;

// A flag takes no value; a valued option takes the next argument.
struct OptionSpec {
  // True for an option that consumes the following argument as its value; flags get an empty
  // string instead.
  bool takesValue;
  // Stores the value into the options, or returns the message saying why the value was refused;
  // parseSimOptions stops on a returned error.
  std::function<std::optional<OptionsError>(SimOptions&, const std::string&)> apply;
};

// Decimal only, through std::from_chars: no leading spaces or plus sign, and for an unsigned
// Number no minus sign, so '-1' fails instead of wrapping.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Trailing text and out-of-range values both fail: '12x' stops at 'x', so ptr is not end, and
  // '4294967296' for std::uint32_t gives result_out_of_range.
  if (text.empty() || ec != std::errc{} || ptr != end) {
    return std::nullopt;
  }
  return value;
}

// Leaves field untouched on a bad value, so a rejected option never half-applies; 0 is accepted
// like any other count.
std::optional<OptionsError> setCount(std::uint32_t& field, const std::string& option, const std::string& value) {
  const auto number = parseNumber<std::uint32_t>(value);
  if (!number) {
    return OptionsError{option + " needs a whole number 0 or more, not '" + value + "'"};
  }
  field = *number;
  return std::nullopt;
}

// Parsed through setCount into a 32-bit count, so more than 4294967295 milliseconds is refused,
// and the error names the option passed in.
std::optional<OptionsError> setMilliseconds(std::chrono::milliseconds& field, const std::string& option,
                                            const std::string& value) {
  std::uint32_t count = 0;
  if (auto error = setCount(count, option, value)) {
    return error;
  }
  field = std::chrono::milliseconds(count);
  return std::nullopt;
}

// The length is std::string::size, counted in bytes, so a multi-byte UTF-8 character uses several
// of maxLength; an empty text is accepted.
std::optional<OptionsError> setText(std::optional<std::string>& field, const std::string& option,
                                    const std::string& value, std::size_t maxLength) {
  if (value.size() > maxLength) {
    return OptionsError{option + " takes at most " + std::to_string(maxLength) + " characters, '" + value + "' has " +
                        std::to_string(value.size())};
  }
  field = value;
  return std::nullopt;
}

// Flags can only turn on; giving one twice changes nothing.
std::optional<OptionsError> flag(bool& field) {
  field = true;
  return std::nullopt;
}

// Built once, on the first call, as a function-local static. Keys are exact spellings, so there
// are no abbreviations or '--name=value' forms. A valued option given twice keeps its last value,
// since each setter assigns.
const std::map<std::string, OptionSpec, std::less<>>& optionTable() {
  static const std::map<std::string, OptionSpec, std::less<>> table{
      {"--help", {false, [](SimOptions& o, const std::string&) { return flag(o.help); }}},
      {"--version", {false, [](SimOptions& o, const std::string&) { return flag(o.version); }}},
      {"--silent", {false, [](SimOptions& o, const std::string&) { return flag(o.faults.silent); }}},
      {"--garbage", {false, [](SimOptions& o, const std::string&) { return flag(o.faults.garbageBetweenFrames); }}},
      {"--limited", {false, [](SimOptions& o, const std::string&) { return flag(o.limited); }}},
      {"--pace", {false, [](SimOptions& o, const std::string&) { return flag(o.pace); }}},
      {"--no-streams", {false, [](SimOptions& o, const std::string&) { return flag(o.streamFaults.noStreams); }}},
      {"--drop-every",
       {true,
        [](SimOptions& o, const std::string& v) { return setCount(o.faults.dropReplyEvery, "--drop-every", v); }}},
      {"--corrupt-every",
       {true, [](SimOptions& o,
                 const std::string& v) { return setCount(o.faults.corruptChecksumEvery, "--corrupt-every", v); }}},
      {"--bad-block-every",
       {true, [](SimOptions& o,
                 const std::string& v) { return setCount(o.blockFaults.badBlockEvery, "--bad-block-every", v); }}},
      {"--refuse-commit-every",
       {true,
        [](SimOptions& o, const std::string& v) {
          return setCount(o.blockFaults.refuseCommitEvery, "--refuse-commit-every", v);
        }}},
      {"--fail-commit-every",
       {true, [](SimOptions& o,
                 const std::string& v) { return setCount(o.blockFaults.failCommitEvery, "--fail-commit-every", v); }}},
      {"--bad-volume-header-every",
       {true,
        [](SimOptions& o, const std::string& v) {
          return setCount(o.streamFaults.badVolumeHeaderEvery, "--bad-volume-header-every", v);
        }}},
      {"--hang-at-frame",
       {true, [](SimOptions& o,
                 const std::string& v) { return setCount(o.blockFaults.hangAtDataFrame, "--hang-at-frame", v); }}},
      {"--hang-at-commit",
       {true, [](SimOptions& o,
                 const std::string& v) { return setCount(o.blockFaults.hangAtCommit, "--hang-at-commit", v); }}},
      {"--hang-ms",
       {true,
        [](SimOptions& o, const std::string& v) { return setMilliseconds(o.blockFaults.hangLength, "--hang-ms", v); }}},
      {"--restart-ms",
       {true,
        [](SimOptions& o, const std::string& v) -> std::optional<OptionsError> {
          // Parsed into a local first so that restartSilence stays unset, meaning the instrument's
          // own default, when the value is bad; an explicit 0 is set and stays distinct from no
          // option.
          std::chrono::milliseconds silence{};
          if (auto error = setMilliseconds(silence, "--restart-ms", v)) {
            return error;
          }
          o.restartSilence = silence;
          return std::nullopt;
        }}},
      {"--seed",
       {true,
        [](SimOptions& o, const std::string& v) -> std::optional<OptionsError> {
          // Read as 64 bits directly, so the whole std::uint64_t range is a valid seed, unlike the
          // 32-bit counts.
          const auto seed = parseNumber<std::uint64_t>(v);
          if (!seed) {
            return OptionsError{"--seed needs a whole number 0 or more, not '" + v + "'"};
          }
          o.faults.seed = *seed;
          return std::nullopt;
        }}},
      {"--model",
       {true, [](SimOptions& o,
                 const std::string& v) { return setText(o.model, "--model", v, InstrumentState::kModelLength); }}},
      {"--serial-name",
       {true,
        [](SimOptions& o, const std::string& v) {
          return setText(o.serialName, "--serial-name", v, InstrumentState::kSerialNameLength);
        }}},
      {"--stats",
       {true,
        [](SimOptions& o, const std::string& v) -> std::optional<OptionsError> {
          // Only an empty name is refused; any other text is stored as given, with no check of the
          // path here.
          if (v.empty()) {
            return OptionsError{"--stats needs a file name"};
          }
          o.statsFile = v;
          return std::nullopt;
        }}},
      {"--midi",
       {true,
        [](SimOptions& o, const std::string& v) -> std::optional<OptionsError> {
          // Same rule as --stats: any non-empty client name is stored.
          if (v.empty()) {
            return OptionsError{"--midi needs a client name"};
          }
          o.midiName = v;
          return std::nullopt;
        }}},
  };
  return table;
}

}  // namespace

// Arguments are read strictly as an option, then its value if it takes one. A value is taken as is
// even when it looks like an option, so '--model --help' sets the model text to '--help' and does
// not ask for help.
std::variant<SimOptions, OptionsError> parseSimOptions(const std::vector<std::string>& arguments) {
  SimOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Anything not in the table, a bare word included, is an unknown option and ends the parse.
    const auto found = optionTable().find(name);
    if (found == optionTable().end()) {
      return OptionsError{"unknown option '" + name + "'"};
    }
    std::string value;
    if (found->second.takesValue) {
      // A valued option that is the last argument has no value to take.
      if (i + 1 >= arguments.size()) {
        return OptionsError{name + " needs a value"};
      }
      // Advances i past the value so that the loop's ++i lands on the next option.
      value = arguments[++i];
    }
    // The first failing setter's message is returned, and the options already applied are
    // discarded with the local SimOptions.
    if (auto error = found->second.apply(options, value)) {
      return *error;
    }
  }
  // Checked after the loop, so the conflict is found whichever order the two options come in.
  if (options.midiName && options.statsFile) {
    return OptionsError{"--stats counts the pseudo-terminal's traffic, not --midi's"};
  }
  return options;
}

// Only the restart default is computed from a constant. The model and serial-name limits quoted
// here are literals, while the parser checks InstrumentState's constants, so changing one means
// changing the other.
std::string simUsage() {
  return "Usage: quelin-sim [options]\n"
         "Emulates the instrument on a pseudo-terminal (its path is the first line printed) or, with\n"
         "--midi, as a JACK MIDI client. Runs until stopped (SIGTERM or Ctrl+C). A command it does\n"
         "not know is answered with a copy of itself, so that a service console sees it arrived. The\n"
         "Volume Input and Pitch Input pages' requests start live streams (volume sweeps, pitch roll\n"
         "columns or snapshots) that stop on any other mode, a restart, or 1 s without a request.\n"
         "\n"
         "  --midi NAME          appear as the JACK MIDI client NAME (ports \"in\" and \"out\")\n"
         "  --model TEXT         model text, at most 16 characters\n"
         "  --serial-name TEXT   serial name, at most 8 characters\n"
         "  --limited            answer the ping as a limited instrument (0xFFD1)\n"
         "  --pace               send at the serial line's rate (38400 baud, 3840 bytes/s); what\n"
         "                       the program sends crosses the pseudo-terminal at once\n"
         "  --stats FILE         when stopped, write the pseudo-terminal's traffic to FILE: frames\n"
         "                       and bytes each way, then one line per turn (the frames the program\n"
         "                       sends back to back and what comes back until it sends again, at\n"
         "                       least 2 ms later and after an answer): start and end in\n"
         "                       microseconds from the first byte received, frames and bytes in\n"
         "                       and out, its first frame (id, Data1..Data4 in hexadecimal)\n"
         "  --silent             never answer\n"
         "  --drop-every N       lose every Nth reply frame\n"
         "  --corrupt-every N    send every Nth reply frame with a wrong checksum\n"
         "  --garbage            put random bytes (never F0) between frames on the pseudo-terminal\n"
         "  --bad-block-every N  answer every Nth block written with a wrong checksum (the block\n"
         "                       cannot be committed)\n"
         "  --refuse-commit-every N\n"
         "                       refuse every Nth commit of a good block (0xEEEE)\n"
         "  --fail-commit-every N\n"
         "                       fail every Nth commit of a good block (0x0BAD); nothing is written\n"
         "  --hang-at-frame N    hang at the Nth data frame: answer nothing from it on\n"
         "  --hang-at-commit N   hang at the Nth commit: answer nothing from it on\n"
         "  --hang-ms MS         how long a hang lasts (default: for good)\n"
         "  --no-streams         take the Volume Input and Pitch Input pages' stream requests but\n"
         "                       send no stream; commands are answered as usual\n"
         "  --bad-volume-header-every N\n"
         "                       send every Nth volume sweep header with a wrong delay complement,\n"
         "                       which the program refuses\n"
         "  --restart-ms MS      how long a restart keeps the instrument silent (default " +
         std::to_string(kDefaultRestartSilence.count()) +
         ")\n"
         "  --seed N             seed of the random faults (default 1)\n"
         "  --help               show this text\n"
         "  --version            show the version\n";
}

}  // namespace quelin::sim
