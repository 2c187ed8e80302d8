/*
 * Reads a command-line integer. Text starting with 0x or 0X and at least one more character goes
 * to the hex reader. Everything else, including a bare "0x", goes to parseStrictInteger.
 */
#include "cli/integer_argument.h"

#include <charconv>

#include "model/number_text.h"

namespace quelin::cli {

namespace {

constexpr std::size_t kMostHexDigits = 8;

bool hasHexPrefix(const std::string& text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

std::optional<std::int32_t> parseHex(const std::string& text) {
  const std::string digits = text.substr(2);
  // Leading zeros count toward the eight digits, so 0x000000001 is refused even though its value
  // fits.
  if (digits.size() > kMostHexDigits) {
    return std::nullopt;
  }
  std::uint32_t pattern = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

std::optional<std::int32_t> parseIntegerArgument(const std::string& text) {
  if (hasHexPrefix(text)) {
    return parseHex(text);
  }
  std::int32_t value = 0;
  if (!parseStrictInteger(text, value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace quelin::cli
