/*
 * Tests the byte and frame counting of TrafficStats. Helpers feed it whole encoded command frames,
 * stamped as offsets from one fixed start time. It counts bytes and whole frames in each
 * direction, and groups traffic into turns. A turn opens when the program sends something and
 * gathers the answers that follow. The write test checks the text report: one line per total, then
 * one line per turn, with times in microseconds from the first byte.
 */
#include "sim/traffic_stats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using testing::commandFrame;

// Every timestamp in these tests is kStart plus an offset, so expected times read as kStart +
// offset.
const TrafficStats::TimePoint kStart = TrafficStats::TimePoint{} + std::chrono::hours(1);

void receive(TrafficStats& stats, const FrameBytes& frame, microseconds at) {
  stats.received(frame.data(), frame.size(), kStart + at);
}

void send(TrafficStats& stats, const FrameBytes& frame, microseconds at) {
  stats.sent(frame.data(), frame.size(), kStart + at);
}

// A ping frame is 13 bytes here. So bytesIn is 13 for one ping split 5 + 8, and bytesOut is 16:
// three noise bytes plus one 13-byte ping.
TEST(TrafficStats, CountsBytesAndWholeFramesEachWay) {
  TrafficStats stats;
  const FrameBytes ping = commandFrame(cmd::cmdPing());
  // A frame that comes in two reads is one frame; noise between frames counts as bytes only.
  stats.received(ping.data(), 5, kStart);
  // The second read completes the frame 300 µs later, and framesIn still ends at 1.
  stats.received(ping.data() + 5, ping.size() - 5, kStart + microseconds(300));
  const std::uint8_t noise[] = {0x11, 0x22, 0x33};
  stats.sent(noise, sizeof noise, kStart + milliseconds(1));
  send(stats, ping, milliseconds(2));

  EXPECT_EQ(stats.framesIn(), 1u);
  EXPECT_EQ(stats.bytesIn(), 13u);
  EXPECT_EQ(stats.framesOut(), 1u);
  EXPECT_EQ(stats.bytesOut(), 16u);
  // The noise and the answer at 1 and 2 ms fall into the turn that the received ping opened. The
  // turn's end is the time of its last sent byte, and its request is the first whole frame
  // received in it.
  ASSERT_EQ(stats.turns().size(), 1u);
  const auto& turn = stats.turns()[0];
  EXPECT_EQ(turn.framesIn, 1u);
  EXPECT_EQ(turn.bytesOut, 16u);
  EXPECT_EQ(turn.end, kStart + milliseconds(2));
  ASSERT_TRUE(turn.request);
  EXPECT_EQ(*turn.request, cmd::cmdPing());
}

// A turn is what the program sends back to back; a new one needs both an answer since its last
// byte and a pause of kTurnGap (its ticks are 10 ms apart).
TEST(TrafficStats, ANewTurnBeginsAfterAnAnswerAndAPause) {
  // answered says whether the instrument sends a frame at 100 µs. pause runs from 100 µs to the
  // second request. turns is how many turns should then exist.
  struct Case {
    const char* what;
    bool answered;
    microseconds pause;
    std::size_t turns;
  };
  // The "just at the gap" case shows that a pause equal to kTurnGap already opens a turn. The 7 ms
  // case shows that kTurnGap is no more than 7 ms. Without an answer, even a 10 ms pause keeps one
  // turn.
  const Case cases[] = {
      {"the next tick's request after the answer", true, milliseconds(7), 2},
      {"a request right behind another in the same tick", true, microseconds(200), 1},
      {"just at the gap", true, TrafficStats::kTurnGap, 2},
      {"pings into a silence, nothing answered", false, milliseconds(10), 1},
      {"a block's frames, nothing answered until the last", false, microseconds(5), 1},
  };
  const FrameBytes request = commandFrame(cmd::cmdReadStatus());
  for (const Case& c : cases) {
    TrafficStats stats;
    receive(stats, request, microseconds(0));
    const microseconds answeredAt(100);
    if (c.answered) {
      send(stats, request, answeredAt);
    }
    receive(stats, request, answeredAt + c.pause);
    EXPECT_EQ(stats.turns().size(), c.turns) << c.what;
    // Turn grouping never changes the totals: both requests are counted in every case.
    EXPECT_EQ(stats.framesIn(), 2u) << c.what;
  }
}

// The send at 0 µs comes before any request, so it raises framesOut but belongs to no turn. The 65
// answers sent from 2 to 66 ms all go to turn 0, which therefore ends at 66 ms. The request at 80
// ms follows an answer and a 14 ms pause, so it opens turn 1. framesOut is 1 + 65 + 1 = 67.
TEST(TrafficStats, AnswersBelongToTheLatestTurn) {
  TrafficStats stats;
  const FrameBytes request = commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 3, 0));
  const FrameBytes sample = commandFrame(cmd::cmdPing());
  send(stats, sample, microseconds(0));  // before anything came: counted, but in no turn
  receive(stats, request, milliseconds(1));
  for (int i = 0; i < 65; ++i) {
    send(stats, sample, milliseconds(2 + i));
  }
  receive(stats, request, milliseconds(80));
  send(stats, sample, milliseconds(81));

  ASSERT_EQ(stats.turns().size(), 2u);
  EXPECT_EQ(stats.turns()[0].framesOut, 65u);
  EXPECT_EQ(stats.turns()[0].end, kStart + milliseconds(66));
  EXPECT_EQ(stats.turns()[1].framesOut, 1u);
  EXPECT_EQ(stats.framesOut(), 67u);
}

TEST(TrafficStats, WritesTotalsAndOneLinePerTurnInMicrosecondsFromTheFirstByte) {
  TrafficStats stats;
  receive(stats, commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 2)), milliseconds(5));
  send(stats, commandFrame(cmd::cmdPing()), microseconds(8400));
  const std::uint8_t stray[] = {0x42};
  // The stray byte arrives 11.6 ms after the answer at 8.4 ms, so it opens turn 2 even though it
  // is no frame. That turn has framesIn 0 and bytesIn 1, and its request columns are dashes.
  stats.received(stray, 1, kStart + milliseconds(20));
  send(stats, commandFrame(cmd::cmdPing()), microseconds(23500));

  std::ostringstream out;
  stats.write(out);
  const std::string text = out.str();
  // Times are counted from the first byte, at 5 ms: 8400 µs becomes 3400 and 23500 µs becomes
  // 18500. Each turn line gives start, end, frames and bytes in, frames and bytes out, then the
  // request's fields. The last three request fields are the cmdSetMode arguments 5, 0xFFFF and 2.
  // bytes_in 14 is 13 + 1 stray byte; bytes_out 26 is two 13-byte pings.
  for (const char* line :
       {"frames_in 1\n", "bytes_in 14\n", "frames_out 2\n", "bytes_out 26\n", "turns 2\n", "last_us 18500\n",
        "turn 0 3400 1 13 1 13 0x00 0x004c 0x0005 0xffff 0x0002\n", "turn 15000 18500 0 1 1 13 - - - - -\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "in:\n" << text;
  }
}

}  // namespace
}  // namespace quelin::sim
