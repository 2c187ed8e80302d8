/*
 * Checks two stream faults switched on in the instrument's state. One gives every Nth volume-sweep
 * header a wrong complement; the other refuses streams while still answering commands.
 */
#include <gtest/gtest.h>

#include "stream_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using testing::runStream;

TEST(StreamFaults, EveryNthVolumeHeaderHasAWrongComplement) {
  Instrument instrument;
  instrument.state().streamFaults.badVolumeHeaderEvery = 3;
  // Counted across streams: a pause in between does not start the count again.
  auto sweeps = testing::sweepsOf(runStream(instrument, cmd::cmdSetMode(cmd::kModeVolumeStream), 700ms));
  instrument.receive(testing::commandFrame(cmd::cmdSetMode(cmd::kModeIdle)));
  const auto more = testing::sweepsOf(runStream(instrument, cmd::cmdSetMode(cmd::kModeVolumeStream), 700ms));
  sweeps.insert(sweeps.end(), more.begin(), more.end());
  ASSERT_GE(sweeps.size(), 7u);
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    // A header counts as refused when its complement byte is not delay XOR 0xFF. With N = 3,
    // headers 3, 6 and 9 are the wrong ones, counted over both streams.
    const bool refused = sweeps[i].complement != (sweeps[i].delay ^ 0xFF);
    EXPECT_EQ(refused, (i + 1) % 3 == 0) << "header " << i + 1;
  }
}

// Each request gets a fresh instrument, so noStreams is checked for the volume form and for both
// pitch time bases.
TEST(StreamFaults, WithoutStreamsCommandsAreStillAnswered) {
  for (const Frame& request : {cmd::cmdSetMode(cmd::kModeVolumeStream), cmd::cmdSetMode(cmd::kModePitchStream, 59),
                               cmd::cmdSetMode(cmd::kModePitchStream, 6554)}) {
    Instrument instrument;
    instrument.state().streamFaults.noStreams = true;
    EXPECT_TRUE(runStream(instrument, request, 1s).empty());
    EXPECT_EQ(instrument.state().lastSetMode.mode, request.data2()) << "the request was heard";
    EXPECT_TRUE(testing::answersPing(instrument));
  }
}

}  // namespace
}  // namespace quelin::sim
