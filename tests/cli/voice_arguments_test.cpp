/*
 * Checks that parseVoiceArguments turns a command name and its argument strings into either a
 * VoiceArguments record or an error string held in the same variant. One table gives accepted
 * input and the fields each command fills. Another gives rejected input with the exact message
 * expected. A last test covers the one accepted input that adds a warning.
 */
#include "cli/voice_arguments.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

// Each row lists only the fields its command sets. Every other field must stay at its default: 0,
// false or empty text.
TEST(VoiceArguments, EachCommandTakesItsOwnArguments) {
  struct Case {
    std::string command;
    std::vector<std::string> arguments;
    std::int32_t number;
    std::int32_t value;
    bool on;
    std::string text;
  };
  // Numbers may be written in hex: "0xB" gives 11 and "0x7FFFFFFF" gives 2147483647, the largest
  // int32. The rename row expects fewer bytes back than were typed, because the multi-byte
  // argument is re-encoded into the single-byte text the instrument keeps. File names pass through
  // unchanged, spaces and slashes included.
  const Case cases[] = {
      {"voice show", {}, 0, 0, false, ""},
      {"voice select", {"0"}, 0, 0, false, ""},
      {"voice select", {"0xB"}, 11, 0, false, ""},
      {"voice attack", {"3"}, 3, 0, false, ""},
      {"voice mute", {"on"}, 0, 0, true, ""},
      {"voice mute", {"off"}, 0, 0, false, ""},
      {"voice set", {"1", "-8192"}, 1, -8192, false, ""},
      {"voice set", {"24", "0x7FFFFFFF"}, 24, 2147483647, false, ""},
      // Out of the row's range is for the window to hold, as it holds what is typed.
      {"voice set", {"2", "99999"}, 2, 99999, false, ""},
      {"voice rename", {"Caf\xc3\xa9 \xe2\x82\xac"}, 0, 0, false, "Caf\xe9 \x80"},
      {"voice rename", {""}, 0, 0, false, ""},
      {"voice store", {}, 0, 0, false, ""},
      {"voice save", {"a b.vx"}, 0, 0, false, "a b.vx"},
      {"voice load", {"/tmp/x.vx"}, 0, 0, false, "/tmp/x.vx"},
      {"voice diff", {"x.vx"}, 0, 0, false, "x.vx"},
      {"config save", {"x.cfg"}, 0, 0, false, "x.cfg"},
      {"config load", {"x.cfg"}, 0, 0, false, "x.cfg"},
  };
  // Each case goes through the same parse, so one table row is one complete check.
  for (const Case& c : cases) {
    const auto parsed = parseVoiceArguments(c.command, c.arguments);
    // The message names the command and streams the error string. When the parse failed, that
    // string is the reason.
    ASSERT_TRUE(std::holds_alternative<VoiceArguments>(parsed)) << c.command << ": " << std::get<std::string>(parsed);
    const VoiceArguments& arguments = std::get<VoiceArguments>(parsed);
    EXPECT_EQ(arguments.number, c.number) << c.command;
    EXPECT_EQ(arguments.value, c.value) << c.command;
    EXPECT_EQ(arguments.on, c.on) << c.command;
    EXPECT_EQ(arguments.text, c.text) << c.command;
    // None of these inputs may produce a warning. Only an over-long name does, as tested further
    // below.
    EXPECT_TRUE(arguments.warnings.empty()) << c.command;
  }
}

// Each message repeats the offending argument in quotes, or gives the count of values when the
// count is wrong.
TEST(VoiceArguments, TheMessageNamesTheBadArgument) {
  struct Case {
    std::string command;
    std::vector<std::string> arguments;
    std::string message;
  };
  // The limits traced here: the voice is 0..11, so 12 and -1 fail. The attack level is 0..3. ROW
  // is 1..24, so 0 and 25 fail. "ON" fails because only lower-case on/off is accepted. 99999999999
  // fails because it does not fit in 32 bits.
  const Case cases[] = {
      {"voice show", {"1"}, "voice show takes no arguments, got '1'"},
      {"voice store", {"now"}, "voice store takes no arguments, got 'now'"},
      {"voice select", {}, "voice select needs N, got 0 values"},
      {"voice select", {"12"}, "the voice is 0..11, not '12'"},
      {"voice select", {"-1"}, "the voice is 0..11, not '-1'"},
      {"voice select", {"two"}, "the voice is 0..11, not 'two'"},
      {"voice attack", {"4"}, "the attack level is 0..3, not '4'"},
      {"voice mute", {"ON"}, "mute is 'on' or 'off', not 'ON'"},
      {"voice mute", {"on", "off"}, "voice mute needs on|off, got 2 values"},
      {"voice set", {"1"}, "voice set needs ROW VALUE, got 1 values"},
      {"voice set", {"0", "5"}, "ROW is a parameter row, 1..24 (0 is the name: voice rename), not '0'"},
      {"voice set", {"25", "5"}, "ROW is a parameter row, 1..24 (0 is the name: voice rename), not '25'"},
      {"voice set", {"1", "abc"}, "VALUE 'abc' is not a valid integer value"},
      {"voice set", {"1", "99999999999"}, "VALUE '99999999999' is not a valid integer value"},
      {"voice rename", {"a", "b"}, "voice rename needs TEXT, got 2 values"},
      {"voice rename",
       {"\xe6\x97\xa5"},
       "the name '\xe6\x97\xa5' holds characters the instrument cannot keep (it keeps Windows-1252 text)"},
      {"voice rename", {"a\tb"}, "the name holds a control character"},
      {"voice rename", {"\xc2\x81"}, "the name holds a control character"},
      {"voice load", {}, "voice load needs FILE.vx, got 0 values"},
      {"voice save", {""}, "the file name is empty"},
      {"config load", {"a.cfg", "b.cfg"}, "config load needs FILE.cfg, got 2 values"},
  };
  // Every row must fail. The assertion prints the expected message when a row parses instead.
  for (const Case& c : cases) {
    const auto parsed = parseVoiceArguments(c.command, c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

// Length is a warning, not an error. A 33-character name is kept whole in text, and the warning
// says only 32 are written. Exactly 32 characters gives no warning, which pins the boundary.
TEST(VoiceArguments, ANameLongerThanTheInstrumentKeepsIsWarnedOf) {
  const auto parsed = parseVoiceArguments("voice rename", {std::string(33, 'x')});
  ASSERT_TRUE(std::holds_alternative<VoiceArguments>(parsed));
  EXPECT_EQ(std::get<VoiceArguments>(parsed).text, std::string(33, 'x'));
  EXPECT_EQ(std::get<VoiceArguments>(parsed).warnings,
            std::vector<std::string>{"the name is longer than 32 characters; its first 32 are written"});
  EXPECT_TRUE(std::get<VoiceArguments>(parseVoiceArguments("voice rename", {std::string(32, 'x')})).warnings.empty());
}

}  // namespace
}  // namespace quelin::cli
