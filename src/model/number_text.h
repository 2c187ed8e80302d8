#pragma once

#include <cstdint>
#include <string>

namespace quelin {

// A number in fixed notation: rounded to `precision` significant digits, then shown with
// `decimals` digits after the point. A number with more integer digits than the precision is
// shown in scientific notation instead.
std::string fixedNotation(double value, int precision, int decimals);

// A decimal integer read the lenient way: leading blanks skipped, an optional sign, then the
// digits up to the first other character; no digits give 0. Wraps modulo 2^32.
std::int32_t leadingInteger(const std::string& text);

// A decimal integer read the strict way (the whole text, optional sign, blanks around it
// allowed); nothing when the text is not an integer or does not fit 32 bits.
bool parseStrictInteger(const std::string& text, std::int32_t& value);

}  // namespace quelin
