/*
 * Number-text helpers: formatting rounded to significant digits, a lenient reader of a leading
 * integer, and a strict parser that accepts only a whole-string 32-bit integer.
 */
#include "model/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quelin {

std::string fixedNotation(double value, int precision, int decimals) {
  char text[64];
  if (!std::isfinite(value)) {
    // NaN and infinities have no digits to round and are printed as %g does.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  // Rounds to `precision` significant digits through exponent form and reads the result back:
  // 1234.567 with precision 4 gives 1.235e+03, that is 1235.
  std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
  const double rounded = std::strtod(text, nullptr);
  if (rounded != 0.0 && std::floor(std::log10(std::fabs(rounded))) + 1 > precision) {
    // An integer part longer than `precision` switches to exponent form: 123456 with precision 4
    // rounds to 123500 and prints 1.235E+05.
    std::snprintf(text, sizeof text, "%.*E", precision - 1, rounded);
    return text;
  }
  // Otherwise a fixed number of decimals: 1235 with decimals 2 prints 1235.00.
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  return text;
}

std::int32_t leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t magnitude = 0;
  // Reading stops at the first non-digit, so " -12abc" gives -12 and text without digits gives 0.
  // The sum is unsigned, so it wraps modulo 2^32 instead of overflowing.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

bool parseStrictInteger(const std::string& text, std::int32_t& value) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) {
    ++first;
  }
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) {
    --last;
  }
  std::size_t i = first;
  bool negative = false;
  if (i < last && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Blank text or a lone sign is rejected; on any failure `value` is left untouched.
  if (i == last) {
    return false;
  }
  std::int64_t magnitude = 0;
  for (; i < last; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
    magnitude = magnitude * 10 + (text[i] - '0');
    // The cap of 2^31 keeps the 64-bit sum from overflowing and still admits "-2147483648";
    // "2147483648" passes here and is rejected by the positive check below.
    if (magnitude > 2147483648LL) {
      return false;
    }
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > 2147483647LL) {
    return false;
  }
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

}  // namespace quelin
