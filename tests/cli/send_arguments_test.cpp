/*
 * Checks parseIntegerArgument, which reads a decimal or 0x-prefixed hexadecimal 32-bit value or
 * gives nothing, and parseSendArguments. parseSendArguments takes exactly five values for ID D1 D2
 * D3 D4. It returns either the values with a warning for each one the frame cannot carry, or the
 * message for the first bad one.
 */
#include "cli/send_arguments.h"

#include <gtest/gtest.h>

#include "cli/integer_argument.h"

namespace quelin::cli {
namespace {

TEST(IntegerArgument, DecimalAsTheConsoleReadsItOrHexadecimal) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // Decimal must fit a signed 32-bit int, so 2147483648 fails. Hexadecimal may use all 32 bits, so
  // 0xFFFFFFFF reads as -1, while 0x100000000 fails. A sign before 0x, a bare 0x, a bad digit, a
  // fraction or an empty string all fail.
  const Case cases[] = {
      {"0", 0},
      {"-1", -1},
      {"+12", 12},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"0x6F", 0x6F},
      {"0XfF21", 0xFF21},
      {"0xFFFFFFFF", -1},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},
      {"0x1G", std::nullopt},
      {"-0x10", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseIntegerArgument(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(SendArguments, ReadsAllFiveAndWarnsOfWhatTheFrameCannotCarry) {
  struct Case {
    std::vector<std::string> arguments;
    std::array<std::int32_t, 5> values;
    std::vector<std::string> warnings;
  };
  // The values are kept as given, and the warnings tell what goes out. 70000 - 65536 = 4464,
  // -32769 + 65536 = 32767, and 0x10000 keeps only 0. The ID must be even and within 0..126: 1
  // goes out as 0, and 200 (0b11001000) keeps bits 1 to 6, which is 72. Values from -32768 to
  // 65535 pass without a warning.
  const Case cases[] = {
      {{"0", "0", "111", "222", "333"}, {0, 0, 111, 222, 333}, {}},
      {{"0x7E", "0xFFFF", "-1", "-32768", "65535"}, {0x7E, 0xFFFF, -1, -32768, 65535}, {}},
      {{"0", "70000", "0", "0", "0"}, {0, 70000, 0, 0, 0}, {"D1 70000 does not fit in 16 bits; 4464 (0x1170) is sent"}},
      {{"1", "0", "0", "-32769", "0x10000"},
       {1, 0, 0, -32769, 0x10000},
       {"ID 1 is not an even id 0..126; 0 (0x00) is sent", "D3 -32769 does not fit in 16 bits; 32767 (0x7FFF) is sent",
        "D4 0x10000 does not fit in 16 bits; 0 (0x0000) is sent"}},
      {{"200", "0", "0", "0", "0"}, {200, 0, 0, 0, 0}, {"ID 200 is not an even id 0..126; 72 (0x48) is sent"}},
  };
  for (const Case& c : cases) {
    const auto parsed = parseSendArguments(c.arguments);
    ASSERT_TRUE(std::holds_alternative<SendArguments>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<SendArguments>(parsed).values, c.values);
    EXPECT_EQ(std::get<SendArguments>(parsed).warnings, c.warnings);
  }
}

TEST(SendArguments, TheMessageNamesTheFirstBadValue) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The message quotes the field name and the text as typed. A wrong count reports how many values
  // came.
  const Case cases[] = {
      {{"0", "abc", "0", "0", "x"}, "D1 'abc' is not a valid integer value"},
      {{"x", "0", "0", "0", "0"}, "ID 'x' is not a valid integer value"},
      {{"0", "0", "0", "0", "0x"}, "D4 '0x' is not a valid integer value"},
      {{"1", "2"}, "send needs ID D1 D2 D3 D4, got 2 values"},
      {{"1", "2", "3", "4", "5", "6"}, "send needs ID D1 D2 D3 D4, got 6 values"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseSendArguments(c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

}  // namespace
}  // namespace quelin::cli
