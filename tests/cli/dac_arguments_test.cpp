/*
 * Checks parseDacArguments, which turns the words after the dac command into either a DacArguments
 * or an error message held in one variant. It also checks the name lookups used on the result
 * line. Modes 0 and 3 take no value. Mode 1 takes a level from 0 to 4095. Modes 2 and 4 take a
 * frequency index from 0 to 4.
 */
#include "cli/dac_arguments.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(DacArguments, ModesWithTheirLevelOrFrequency) {
  struct Case {
    std::vector<std::string> arguments;
    std::string dac;
    std::int32_t mode;
    std::optional<std::int32_t> value;
  };
  // The cases pin down three rules: an absent VALUE stays nullopt rather than 0, so "pitch 1" and
  // "pitch 1 0" differ; VALUE may be hex, so "0xFFF" gives 4095; and mode 4 with frequency 4 is
  // accepted.
  const Case cases[] = {
      {{"volume", "0"}, "volume", 0, std::nullopt},  {{"pitch", "1"}, "pitch", 1, std::nullopt},
      {{"pitch", "1", "0"}, "pitch", 1, 0},          {{"pitch", "1", "4095"}, "pitch", 1, 4095},
      {{"volume", "1", "0xFFF"}, "volume", 1, 4095}, {{"volume", "2", "0"}, "volume", 2, 0},
      {{"volume", "4", "4"}, "volume", 4, 4},        {{"pitch", "3"}, "pitch", 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = parseDacArguments(c.arguments);
    // The string alternative is read only after holds_alternative has failed, so the parser's own
    // message is shown when a case is rejected.
    ASSERT_TRUE(std::holds_alternative<DacArguments>(parsed)) << std::get<std::string>(parsed);
    const DacArguments& dac = std::get<DacArguments>(parsed);
    EXPECT_EQ(dac.dac, c.dac);
    EXPECT_EQ(dac.mode, c.mode);
    EXPECT_EQ(dac.value, c.value);
  }
}

TEST(DacArguments, TheMessageNamesTheBadValue) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"volume"}, "dac needs volume|pitch MODE [VALUE], got 1 values"},
      {{"left", "9"}, "the DAC is 'volume' or 'pitch', not 'left'"},
      {{"pitch", "5"}, "MODE is 0 (normal), 1 (level), 2 (step), 3 (triangle) or 4 (sine), not '5'"},
      {{"pitch", "1", "4096"}, "the level is 0..4095, not '4096'"},
      {{"pitch", "1", "-1"}, "the level is 0..4095, not '-1'"},
      {{"pitch", "4", "5"}, "the frequency is 0 (0.1 Hz), 1 (1 Hz), 2 (10 Hz), 3 (100 Hz) or 4 (1000 Hz), not '5'"},
      {{"pitch", "2", "-1"}, "the frequency is 0 (0.1 Hz), 1 (1 Hz), 2 (10 Hz), 3 (100 Hz) or 4 (1000 Hz), not '-1'"},
      {{"volume", "0", "5"}, "mode 0 (normal operation) takes no VALUE, got '5'"},
      {{"volume", "1", "lots"}, "VALUE 'lots' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseDacArguments(c.arguments);
    // If parsing wrongly succeeds, the expected message is printed instead, since there is no
    // string to read.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

TEST(DacArguments, NamesForTheResultLine) {
  EXPECT_EQ(dacModeName(1), "fixed level");
  EXPECT_EQ(dacModeName(4), "sine waveform");
  EXPECT_EQ(dacFrequencyName(0), "0.1 Hz");
  EXPECT_EQ(dacFrequencyName(4), "1000 Hz");
  // An index outside 0..4 gives an empty name rather than an error.
  EXPECT_EQ(dacFrequencyName(-1), "");
}

}  // namespace
}  // namespace quelin::cli
