/*
 * Checks parseSimOptions, which turns the simulator's arguments into either a SimOptions or an
 * OptionsError. parseOk unwraps a successful parse so that each test can read the fields directly.
 * The tests cover the defaults with no arguments, that each option reaches its own field, the
 * length limits on texts, and the message given for each refused argument. simUsage is searched
 * for the text of some options.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quelin::sim {
namespace {

// A parse that fails is recorded as a test failure and yields a default SimOptions, so the calling
// test runs on and its own expectations show what differs. std::get on the error would throw
// instead.
SimOptions parseOk(const std::vector<std::string>& arguments) {
  auto parsed = parseSimOptions(arguments);
  if (const auto* error = std::get_if<OptionsError>(&parsed)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<SimOptions>(parsed);
}

// With no arguments, every counter is zero and every optional field is empty, including midiName
// and statsFile.
TEST(SimOptions, NoArgumentsMeanAFaultlessPseudoTerminal) {
  const auto options = parseOk({});
  EXPECT_FALSE(options.midiName);
  EXPECT_FALSE(options.faults.silent);
  EXPECT_EQ(options.faults.dropReplyEvery, 0u);
  EXPECT_EQ(options.blockFaults.badBlockEvery, 0u);
  EXPECT_EQ(options.blockFaults.refuseCommitEvery, 0u);
  EXPECT_EQ(options.blockFaults.failCommitEvery, 0u);
  EXPECT_EQ(options.blockFaults.hangAtDataFrame, 0u);
  EXPECT_EQ(options.blockFaults.hangAtCommit, 0u);
  EXPECT_FALSE(options.restartSilence) << "the instrument's own";
  EXPECT_FALSE(options.pace);
  EXPECT_FALSE(options.statsFile) << "no traffic written";
  EXPECT_EQ(options.streamFaults.badVolumeHeaderEvery, 0u);
  EXPECT_FALSE(options.streamFaults.noStreams);
}

// One mixed call shows that flags take no value and that each valued option consumes exactly the
// next word. "QUELIN TM-2", with its space, stays one value.
TEST(SimOptions, EveryOptionReachesItsField) {
  const auto options =
      parseOk({"--silent", "--drop-every", "3", "--corrupt-every", "4", "--garbage", "--seed", "99", "--limited",
               "--pace", "--model", "QUELIN TM-2", "--serial-name", "AB-12", "--midi", "Theremin"});
  EXPECT_TRUE(options.faults.silent);
  EXPECT_EQ(options.faults.dropReplyEvery, 3u);
  EXPECT_EQ(options.faults.corruptChecksumEvery, 4u);
  EXPECT_TRUE(options.faults.garbageBetweenFrames);
  EXPECT_EQ(options.faults.seed, 99u);
  EXPECT_TRUE(options.limited);
  EXPECT_TRUE(options.pace);
  EXPECT_EQ(options.model, "QUELIN TM-2");
  EXPECT_EQ(options.serialName, "AB-12");
  EXPECT_EQ(options.midiName, "Theremin");
  // --help parses successfully and sets a flag rather than ending in an error.
  EXPECT_TRUE(parseOk({"--help"}).help);
}

// --stats goes with --pace here, since the refusal cases show it is refused beside --midi.
TEST(SimOptions, StatsNameTheFileOfThePseudoTerminalsTraffic) {
  EXPECT_EQ(parseOk({"--pace", "--stats", "/tmp/traffic.txt"}).statsFile, "/tmp/traffic.txt");
  EXPECT_NE(simUsage().find("--stats FILE"), std::string::npos);
}

TEST(SimOptions, InstrumentFaultOptionsReachTheirFields) {
  const auto options = parseOk({"--bad-block-every", "5", "--refuse-commit-every", "6", "--fail-commit-every", "7"});
  EXPECT_EQ(options.blockFaults.badBlockEvery, 5u);
  EXPECT_EQ(options.blockFaults.refuseCommitEvery, 6u);
  EXPECT_EQ(options.blockFaults.failCommitEvery, 7u);
  EXPECT_EQ(options.faults.corruptChecksumEvery, 0u) << "line faults are separate";
}

TEST(SimOptions, StreamFaultOptionsReachTheirFields) {
  const auto options = parseOk({"--bad-volume-header-every", "4", "--no-streams"});
  EXPECT_EQ(options.streamFaults.badVolumeHeaderEvery, 4u);
  EXPECT_TRUE(options.streamFaults.noStreams);
  EXPECT_FALSE(options.faults.silent) << "the instrument still answers";
  EXPECT_NE(simUsage().find("--no-streams"), std::string::npos);
  EXPECT_NE(simUsage().find("--bad-volume-header-every N"), std::string::npos);
}

// --restart-ms 0 must give an engaged optional holding zero, unlike the empty default above. The
// -ms values become chrono milliseconds.
TEST(SimOptions, HangAndRestartOptionsReachTheirFields) {
  const auto options =
      parseOk({"--hang-at-frame", "300", "--hang-at-commit", "2", "--hang-ms", "1500", "--restart-ms", "0"});
  EXPECT_EQ(options.blockFaults.hangAtDataFrame, 300u);
  EXPECT_EQ(options.blockFaults.hangAtCommit, 2u);
  EXPECT_EQ(options.blockFaults.hangLength, std::chrono::milliseconds(1500));
  EXPECT_EQ(options.restartSilence, std::chrono::milliseconds(0));
}

// Each case pairs arguments with part of the expected message, so the full wording can change
// while its substance stays checked. A negative number, trailing letters, empty text and
// 99999999999 are all refused as not whole numbers.
TEST(SimOptions, BadArgumentsAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messagePart;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--drop-every"}, "--drop-every needs a value"},
      {{"--drop-every", "-1"}, "whole number"},
      {{"--corrupt-every", "3x"}, "whole number"},
      {{"--seed", ""}, "whole number"},
      {{"--bad-block-every", "-2"}, "--bad-block-every needs a whole number"},
      {{"--refuse-commit-every"}, "--refuse-commit-every needs a value"},
      {{"--fail-commit-every", "often"}, "--fail-commit-every needs a whole number"},
      {{"--drop-every", "99999999999"}, "whole number"},
      {{"--hang-at-frame"}, "--hang-at-frame needs a value"},
      {{"--hang-at-commit", "first"}, "--hang-at-commit needs a whole number"},
      {{"--hang-ms", "-5"}, "--hang-ms needs a whole number"},
      {{"--restart-ms", "soon"}, "--restart-ms needs a whole number"},
      {{"--model", "ABCDEFGHIJKLMNOPQ"}, "at most 16 characters"},
      {{"--serial-name", "123456789"}, "at most 8 characters"},
      {{"--midi", ""}, "--midi needs a client name"},
      {{"--bad-volume-header-every", "often"}, "--bad-volume-header-every needs a whole number"},
      {{"--bad-volume-header-every"}, "--bad-volume-header-every needs a value"},
      {{"--stats"}, "--stats needs a value"},
      {{"--stats", ""}, "--stats needs a file name"},
      {{"--midi", "Theremin", "--stats", "t.txt"}, "--stats counts the pseudo-terminal's traffic, not --midi's"},
  };
  // The ASSERT stops at the first case that parsed, before a null error is dereferenced.
  // arguments[0] names the case in the output.
  for (const auto& c : cases) {
    const auto parsed = parseSimOptions(c.arguments);
    const auto* error = std::get_if<OptionsError>(&parsed);
    ASSERT_NE(error, nullptr) << c.arguments[0];
    EXPECT_NE(error->message.find(c.messagePart), std::string::npos) << error->message;
  }
}

// The limits are inclusive: 16 characters for the model and 8 for the serial name pass, while 17
// and 9 are refused above.
TEST(SimOptions, LongestTextsFit) {
  const auto options = parseOk({"--model", "ABCDEFGHIJKLMNOP", "--serial-name", "12345678"});
  EXPECT_EQ(options.model->size(), 16u);
  EXPECT_EQ(options.serialName->size(), 8u);
}

}  // namespace
}  // namespace quelin::sim
