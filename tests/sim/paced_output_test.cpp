#include "sim/paced_output.h"

#include <gtest/gtest.h>

#include "protocol/stream_ids.h"
#include "sim/byte_endpoint.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

const PacedOutput::TimePoint kStart = PacedOutput::TimePoint{} + std::chrono::hours(1);
const std::vector<std::uint8_t> kFrame(13, 0x55);

TEST(PacedOutput, UnpacedEverythingIsDueAtOnce) {
  PacedOutput output;
  output.push(kFrame, kStart);
  EXPECT_EQ(output.due(kStart), 13u);
  EXPECT_EQ(output.waitFor(kStart), nanoseconds::zero());
  output.consume(13);
  EXPECT_TRUE(output.empty());
  EXPECT_FALSE(output.waitFor(kStart));
}

TEST(PacedOutput, SerialRateLetsOneByteOutEvery260Microseconds) {
  PacedOutput output(PacedOutput::kSerialBytesPerSecond);
  output.push(kFrame, kStart);
  struct Step {
    microseconds at;
    std::size_t due;
  };
  // Byte k is due k / 3840 s after the burst began: 0, 260.4, 520.8, ... microseconds.
  for (const Step step : {Step{microseconds(0), 1}, Step{microseconds(260), 1}, Step{microseconds(261), 2},
                          Step{microseconds(3125), 13}, Step{milliseconds(100), 13}}) {
    EXPECT_EQ(output.due(kStart + step.at), step.due) << step.at.count() << " us";
  }
}

TEST(PacedOutput, AFrameTakesAboutThreeAndAHalfMilliseconds) {
  PacedOutput output(PacedOutput::kSerialBytesPerSecond);
  output.push(kFrame, kStart);
  auto now = kStart;
  std::size_t sent = 0;
  while (!output.empty()) {
    const std::size_t n = output.due(now);
    output.consume(n);
    sent += n;
    if (const auto wait = output.waitFor(now)) {
      now += std::max(*wait, nanoseconds(1));
    }
  }
  EXPECT_EQ(sent, 13u);
  // The 13th byte leaves 12 byte times after the first.
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(now - kStart).count(), 3125);
}

TEST(PacedOutput, AnIdleLineStartsANewBurstWithoutCatchingUp) {
  PacedOutput output(PacedOutput::kSerialBytesPerSecond);
  output.push(kFrame, kStart);
  output.consume(output.due(kStart + milliseconds(10)));
  // A second later the line has been idle: the next frame is paced again from its own start.
  const auto later = kStart + std::chrono::seconds(1);
  output.push(kFrame, later);
  EXPECT_EQ(output.due(later), 1u);
}

TEST(PacedOutput, BytesBeyondTheQueueLimitAreLostAndCounted) {
  PacedOutput output;
  output.push(std::vector<std::uint8_t>(PacedOutput::kMaxQueued - 5, 1), kStart);
  output.push(kFrame, kStart);
  EXPECT_EQ(output.size(), PacedOutput::kMaxQueued);
  EXPECT_EQ(output.overflowed(), 8u);
}

TEST(PacedOutput, FrontGivesTheOldestBytes) {
  PacedOutput output;
  output.push({1, 2, 3}, kStart);
  output.push({4}, kStart);
  output.consume(1);
  EXPECT_EQ(output.front(2), (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(output.front(10), (std::vector<std::uint8_t>{2, 3, 4}));
}

// A chunk of stored data is the longest answer: 65 frames at once. All four chunks of the
// configuration together fit the queue, and each leaves at the line's rate.
TEST(PacedOutput, ChunksOfStoredDataFitAndLeaveAtLineRate) {
  ByteEndpoint endpoint;
  PacedOutput output(PacedOutput::kSerialBytesPerSecond);
  for (int chunk = 0; chunk < 4; ++chunk) {
    const auto request = testing::commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, chunk));
    output.push(endpoint.feed(request.data(), request.size()), kStart);
  }
  constexpr std::size_t kChunkBytes = stream::kFramesPerChunk * kFrameSize;
  EXPECT_EQ(kChunkBytes, 845u);
  EXPECT_EQ(output.size(), 4 * kChunkBytes);
  EXPECT_EQ(output.overflowed(), 0u);
  // Byte 844 is due 844 / 3840 s = 219.8 ms after the first.
  EXPECT_EQ(output.due(kStart + microseconds(219'700)), kChunkBytes - 1);
  EXPECT_EQ(output.due(kStart + microseconds(219'800)), kChunkBytes);
}

}  // namespace
}  // namespace quelin::sim
