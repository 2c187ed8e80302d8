#include "cli/send_arguments.h"

#include <cstdio>

#include "cli/integer_argument.h"

namespace quelin::cli {

namespace {

constexpr const char* kNames[SendArguments::kCount] = {"ID", "D1", "D2", "D3", "D4"};
// The id byte keeps bits 1..6 of the id; bit 0 on the wire belongs to D1.
constexpr std::uint32_t kIdBits = 0x7E;
constexpr std::uint32_t kHalfBits = 0xFFFF;
// A 16-bit half may be written signed or unsigned.
constexpr std::int32_t kLowestHalf = -32768;
constexpr std::int32_t kHighestHalf = 65535;

// As the console's HEX format shows an id (two digits) or a half (four digits).
std::string hexText(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// What the frame carries of `value` in field `index`, when that differs from what was given.
std::string fitWarning(std::size_t index, std::int32_t value, const std::string& given) {
  const auto pattern = static_cast<std::uint32_t>(value);
  if (index == 0) {
    const std::uint32_t carried = pattern & kIdBits;
    if (carried == pattern) {
      return {};
    }
    return "ID " + given + " is not an even id 0..126; " + std::to_string(carried) + " (" + hexText(carried, 2) +
           ") is sent";
  }
  if (value >= kLowestHalf && value <= kHighestHalf) {
    return {};
  }
  const std::uint32_t carried = pattern & kHalfBits;
  return std::string(kNames[index]) + " " + given + " does not fit in 16 bits; " + std::to_string(carried) + " (" +
         hexText(carried, 4) + ") is sent";
}

}  // namespace

std::variant<SendArguments, std::string> parseSendArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() != SendArguments::kCount) {
    return "send needs ID D1 D2 D3 D4, got " + std::to_string(arguments.size()) + " values";
  }
  SendArguments parsed;
  for (std::size_t i = 0; i < SendArguments::kCount; ++i) {
    const std::optional<std::int32_t> value = parseIntegerArgument(arguments[i]);
    if (!value) {
      return std::string(kNames[i]) + " '" + arguments[i] + "' is not a valid integer value";
    }
    parsed.values[i] = *value;
    if (std::string warning = fitWarning(i, *value, arguments[i]); !warning.empty()) {
      parsed.warnings.push_back(std::move(warning));
    }
  }
  return parsed;
}

}  // namespace quelin::cli
