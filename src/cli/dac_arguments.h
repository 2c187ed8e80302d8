#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quelin::cli {

// `dac volume|pitch MODE [VALUE]`, read before any port is opened.
struct DacArguments {
  static constexpr std::int32_t kModes = 5;  // 0 normal, 1 level, 2 step, 3 triangle, 4 sine
  static constexpr std::int32_t kLevelMode = 1;
  static constexpr std::int32_t kHighestLevel = 4095;
  static constexpr std::int32_t kFrequencies = 5;  // list index 0 (0.1 Hz) .. 4 (1000 Hz)

  std::string dac;  // "volume" or "pitch"
  std::int32_t mode = 0;
  // The level (mode 1) or the frequency index (modes 2 to 4); without it the page's own
  // setting stays.
  std::optional<std::int32_t> value;
};

// The arguments, or the message that names the first one that is wrong.
std::variant<DacArguments, std::string> parseDacArguments(const std::vector<std::string>& arguments);

// "normal operation", "fixed level", ... for the result line.
std::string dacModeName(std::int32_t mode);
// "0.1 Hz" .. "1000 Hz"; empty for an index outside the list.
std::string dacFrequencyName(std::int32_t index);

}  // namespace quelin::cli
