/*
 * Checks the number helpers: fixedNotation(value, significant digits, decimals), a lenient integer
 * reader and a strict integer parser.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(NumberText, FixedNotationRoundsToEightSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // 1234567.891 rounded to 8 significant digits is 1234567.9, which is then padded to two
  // decimals. 123456789 has nine integer digits, more than 8, so it falls to exponent form.
  const Case cases[] = {
      {120000.0 * 0.001, "120.00"}, {0.0, "0.00"},          {-1.005, "-1.00"},
      {1234567.891, "1234567.90"},  {440.123456, "440.12"}, {123456789.0, "1.2345679E+08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedNotation(c.value, 8, 2), c.text) << c.value;
  }
  EXPECT_EQ(fixedNotation(0.00123, 10, 4), "0.0012");
}

TEST(NumberText, LeadingIntegerTakesWhatItCan) {
  // leadingInteger skips leading spaces, reads an optional sign and digits, and stops at the first
  // other character. No digits, or a space between the sign and the digits, gives 0.
  const std::pair<const char*, std::int32_t> cases[] = {{"2048", 2048}, {"  -12abc", -12}, {"abc", 0}, {"", 0},
                                                        {"+7", 7},      {"5000", 5000},    {"-1", -1}, {" - 3", 0}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(leadingInteger(text), value) << '"' << text << '"';
  }
}

TEST(NumberText, StrictIntegerRejectsAnythingElse) {
  std::int32_t value = 0;
  EXPECT_TRUE(parseStrictInteger(" -2147483648 ", value));
  EXPECT_EQ(value, INT32_MIN);
  // A trailing character, a value past INT32_MAX, a space after the sign, a lone sign or a hex
  // prefix makes each of these fail.
  for (const char* bad : {"", "12a", "2147483648", "- 1", "0x10", "+"}) {
    EXPECT_FALSE(parseStrictInteger(bad, value)) << bad;
  }
}

}  // namespace
}  // namespace quelin
