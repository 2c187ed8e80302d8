/*
 * Turns the words after `dac` into a DacArguments, or into the message for the first word that is
 * wrong. The words are checked in order: the DAC name, then MODE in 0..4, then an optional VALUE
 * that valueError checks against the mode. The two name tables give the result line its wording
 * for a mode or a frequency index, and give empty text outside their range.
 */
#include "cli/dac_arguments.h"

#include <array>

#include "cli/integer_argument.h"

namespace quelin::cli {

namespace {

// Indexed by the mode number, in the same order as the 0..4 of MODE's usage message.
constexpr std::array<const char*, DacArguments::kModes> kModeNames = {
    "normal operation", "fixed level", "3-level step waveform", "triangle waveform", "sine waveform"};
constexpr std::array<const char*, DacArguments::kFrequencies> kFrequencyNames = {"0.1 Hz", "1 Hz", "10 Hz", "100 Hz",
                                                                                 "1000 Hz"};

// Inclusive at both ends: within(4095, 0, 4095) is true and within(4096, 0, 4095) is false.
bool within(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
  return value >= lowest && value <= highest;
}

// Checks VALUE against what the mode makes of it; empty when it fits.
std::string valueError(std::int32_t mode, std::int32_t value, const std::string& given) {
  if (mode == 0) {
    return "mode 0 (normal operation) takes no VALUE, got '" + given + "'";
  }
  if (mode == DacArguments::kLevelMode) {
    return within(value, 0, DacArguments::kHighestLevel) ? "" : "the level is 0..4095, not '" + given + "'";
  }
  // Every mode above 1 (the step, triangle and sine waveforms) takes a frequency index. For
  // example, mode 3 with VALUE 5 fails, since kFrequencies - 1 is 4.
  return within(value, 0, DacArguments::kFrequencies - 1)
             ? ""
             : "the frequency is 0 (0.1 Hz), 1 (1 Hz), 2 (10 Hz), 3 (100 Hz) or 4 (1000 Hz), not '" + given + "'";
}

}  // namespace

std::variant<DacArguments, std::string> parseDacArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2 || arguments.size() > 3) {
    return "dac needs volume|pitch MODE [VALUE], got " + std::to_string(arguments.size()) + " values";
  }
  DacArguments parsed;
  parsed.dac = arguments[0];
  if (parsed.dac != "volume" && parsed.dac != "pitch") {
    return "the DAC is 'volume' or 'pitch', not '" + arguments[0] + "'";
  }
  const std::optional<std::int32_t> mode = parseIntegerArgument(arguments[1]);
  // A MODE that does not parse as an integer and one outside 0..4 get the same message.
  if (!mode || !within(*mode, 0, DacArguments::kModes - 1)) {
    return "MODE is 0 (normal), 1 (level), 2 (step), 3 (triangle) or 4 (sine), not '" + arguments[1] + "'";
  }
  parsed.mode = *mode;
  // Without VALUE every mode passes and value stays empty. With VALUE, mode 0 is always refused by
  // valueError.
  if (arguments.size() == 3) {
    const std::optional<std::int32_t> value = parseIntegerArgument(arguments[2]);
    if (!value) {
      return "VALUE '" + arguments[2] + "' is not a valid integer value";
    }
    // The first error wins, so a VALUE that is not an integer is reported before any range check.
    if (const std::string error = valueError(parsed.mode, *value, arguments[2]); !error.empty()) {
      return error;
    }
    parsed.value = value;
  }
  return parsed;
}

std::string dacModeName(std::int32_t mode) {
  return within(mode, 0, DacArguments::kModes - 1) ? kModeNames[static_cast<std::size_t>(mode)] : "";
}

std::string dacFrequencyName(std::int32_t index) {
  return within(index, 0, DacArguments::kFrequencies - 1) ? kFrequencyNames[static_cast<std::size_t>(index)] : "";
}

}  // namespace quelin::cli
