#include "voices/profile_reader.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

constexpr std::string_view kText =
    "; Created: 6.3.2024 09:05\r\n"
    "Orphan=before any section\r\n"
    "\r\n"
    "[CurrentVoice]\r\n"
    "Name= Strings \r\n"
    "Param0= 1           ; AlgN\r\n"
    "  param1 =\t-300 \r\n"
    ";Param2= 5\r\n"
    "Param3=\r\n"
    "Param4 no equals sign\r\n"
    "Param5= abc\r\n"
    "Param6= +42x\r\n"
    "Param7= 4294967297\r\n"
    "Param8= a=b\r\n"
    "Param0= 9\r\n"
    "[ Other ]\n"
    "Key=lf line\r"
    "Next=cr line\n"
    "[CurrentVoice]\n"
    "Param9= 11\n"
    "[Unclosed\n"
    "Key=x";

struct StringCase {
  std::string_view section;
  std::string_view key;
  std::optional<std::string> expected;
};

TEST(ProfileReader, FindsValuesByTheRulesOfInitializationFiles) {
  const StringCase cases[] = {
      {"CurrentVoice", "Name", "Strings"},               // value trimmed
      {"currentvoice", "NAME", "Strings"},               // names match without regard to case
      {"CurrentVoice", "Param0", "1           ; AlgN"},  // the first of two keys counts
      {"CurrentVoice", "Param1", "-300"},                // blanks around key and value
      {"CurrentVoice", "Param2", std::nullopt},          // a comment line
      {"CurrentVoice", "Param3", ""},                    // present and empty
      {"CurrentVoice", "Param4", std::nullopt},          // no "="
      {"CurrentVoice", "Param8", "a=b"},                 // split at the first "="
      {"CurrentVoice", "Param9", std::nullopt},          // the first of two sections counts
      {"CurrentVoice", "Orphan", std::nullopt},          // before any section
      {"Other", "Key", "lf line"},                       // LF and CR end lines too
      {"Other", "Next", "cr line"},
      {"Unclosed", "Key", "x"},
      {"Missing", "Name", std::nullopt},
  };
  const ProfileReader profile(kText);
  for (const StringCase& c : cases) {
    EXPECT_EQ(profile.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
}

TEST(ProfileReader, IntegersAreTheLeadingSignedDecimal) {
  struct Case {
    std::string_view key;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"Param0", 1},                     // the padding and the comment are ignored
      {"Param1", -300}, {"Param2", 77},  // absent: the default
      {"Param3", 77},                    // empty: the default
      {"Param5", 0},                     // no digits
      {"Param6", 42},   {"Param7", 1},   // wraps modulo 2^32
  };
  const ProfileReader profile(kText);
  for (const Case& c : cases) {
    EXPECT_EQ(profile.readInt("CurrentVoice", c.key, 77), c.expected) << c.key;
  }
  const ProfileReader extremes("[S]\r\nlow=-2147483648 ; x\r\nhigh=2147483647\r\n");
  EXPECT_EQ(extremes.readInt("S", "low", 0), -2147483647 - 1);
  EXPECT_EQ(extremes.readInt("S", "high", 0), 2147483647);
}

TEST(ProfileReader, StringsAreCutAndAbsentOnesGiveTheDefault) {
  const ProfileReader profile(kText);
  EXPECT_EQ(profile.readString("CurrentVoice", "Name", "", 3), "Str");
  EXPECT_EQ(profile.readString("CurrentVoice", "Absent", "fallback", 32), "fallback");
  EXPECT_EQ(profile.readString("CurrentVoice", "Param3", "fallback", 32), "");
}

TEST(ProfileReader, KeepsWindows1252BytesAndToleratesAnyBytes) {
  static constexpr char kBytes[] = "[V]\r\nName= \xC9t\xE9\xA0\r\n\0\xFF[\r\n";
  const ProfileReader profile(std::string_view(kBytes, sizeof kBytes - 1));
  EXPECT_EQ(profile.value("V", "Name"), "\xC9t\xE9\xA0");
  EXPECT_EQ(ProfileReader("").value("V", "Name"), std::nullopt);
}

}  // namespace
}  // namespace quelin
