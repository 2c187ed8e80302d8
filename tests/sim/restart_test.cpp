// cmdRestart: a plain restart keeps the instrument silent for a while (nothing heard, nothing
// answered), then it answers again; a restart before a firmware write starts the loader, which
// answers at once. Either way the blocks in flight are lost.
#include <gtest/gtest.h>

#include <chrono>

#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using testing::answersPing;
using testing::commandFrame;

TEST(Restart, APlainRestartIsSilentForItsLengthThenAnswers) {
  struct Case {
    const char* name;
    std::optional<std::chrono::nanoseconds> length;  // nothing: the instrument's own
    std::chrono::nanoseconds expected;
  };
  const Case cases[] = {
      {"the instrument's own", std::nullopt, 400ms},
      {"shortened for a test", 30ms, 30ms},
      {"none", 0ms, 0ms},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    auto& state = instrument.state();
    if (c.length) {
      state.restartSilence = *c.length;
    }
    EXPECT_TRUE(instrument.receive(commandFrame(cmd::cmdRestart())).empty()) << c.name;
    if (c.expected > 0ns) {
      EXPECT_FALSE(answersPing(instrument)) << c.name;
      instrument.poll(c.expected - 1ms);
      EXPECT_FALSE(answersPing(instrument)) << c.name;
      // Nothing said meanwhile is carried out either.
      EXPECT_TRUE(instrument.receive(commandFrame(cmd::cmdSelectVoice(6))).empty()) << c.name;
      EXPECT_EQ(state.framesUnheard, 3u) << c.name;
      instrument.poll(1ms);
    }
    EXPECT_TRUE(answersPing(instrument)) << c.name;
    EXPECT_EQ(state.received(cmd::kPing), 1u) << c.name << ": only the ping that was heard";
    EXPECT_EQ(state.currentVoice, 0) << c.name;
    EXPECT_EQ(state.lastRestart.argument, 0u) << c.name;
    EXPECT_EQ(state.lastRestart.count, 1u) << c.name;
  }
}

TEST(Restart, BeforeAFirmwareWriteTheLoaderAnswersAtOnce) {
  Instrument instrument;
  EXPECT_TRUE(instrument.receive(commandFrame(cmd::cmdRestart(true))).empty());
  EXPECT_TRUE(answersPing(instrument));
  EXPECT_EQ(instrument.state().lastRestart.argument, 1u);
  EXPECT_EQ(instrument.state().framesUnheard, 0u);
}

TEST(Restart, LosesTheBlockWaitingForItsCommitAndTheOneBeingReceived) {
  const std::array<std::uint16_t, block::kValues> values{};
  const auto frames = testing::blockFrames(values);
  const std::vector<FrameBytes> firstHalf(frames.begin(), frames.begin() + 128);
  const std::vector<FrameBytes> secondHalf(frames.begin() + 128, frames.end());

  Instrument instrument;
  ASSERT_EQ(testing::sendAll(instrument, frames).size(), 1u);
  instrument.receive(commandFrame(cmd::cmdRestart(true)));
  EXPECT_EQ(testing::askInstrument(instrument, cmd::cmdCommitBlock(block::checkPair(5, 0), 5, 0)).at(0).data1,
            block::kRefused);

  testing::sendAll(instrument, firstHalf);
  instrument.receive(commandFrame(cmd::cmdRestart(true)));
  EXPECT_TRUE(testing::sendAll(instrument, secondHalf).empty()) << "half a block is no block";
}

}  // namespace
}  // namespace quelin::sim
