/*
 * Checks how an instrument stream ends. Another mode, a restart or a silence stops it at once;
 * without renewal it runs out after kStreamRenewalTimeout; and a new time base on the pitch
 * request switches its form. framesIn polls in 10 ms steps without sending any request, so it sees
 * only frames the stream keeps sending on its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sim/live_stream.h"
#include "stream_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using testing::runStream;

const Frame kVolume = cmd::cmdSetMode(cmd::kModeVolumeStream);
const Frame kPitch = cmd::cmdSetMode(cmd::kModePitchStream, 655);

std::size_t framesIn(Instrument& instrument, nanoseconds duration) {
  std::size_t count = 0;
  for (nanoseconds t{0}; t < duration; t += 10ms) {
    count += instrument.poll(10ms).size();
  }
  return count;
}

TEST(StreamStop, AnyOtherModeARestartOrASilenceEndsTheStream) {
  struct Case {
    const char* name;
    std::function<void(Instrument&)> stop;
  };
  const auto send = [](const Frame& command) {
    return [command](Instrument& instrument) { instrument.receive(testing::commandFrame(command)); };
  };
  const Case cases[] = {
      {"streams off", send(cmd::cmdSetMode(cmd::kModeIdle))},
      {"streams off, entering General Info", send(cmd::cmdSetMode(cmd::kModeIdle, 0xFFFF))},
      {"a DAC test", send(cmd::cmdSetMode(cmd::kModePitchDacTest, cmd::kDacSine, 95))},
      {"a stored-data read", send(cmd::cmdSetMode(cmd::kModeSendStored, 0, 0))},
      {"an unknown mode", send(cmd::cmdSetMode(9))},
      {"a restart", send(cmd::cmdRestart())},
      {"a hang", [](Instrument& instrument) { instrument.state().silence.start(50ms); }},
  };
  for (const Frame& request : {kVolume, kPitch}) {
    for (const auto& c : cases) {
      Instrument instrument;
      // With restartSilence at zero, the restart case must answer the following ping right away,
      // like the other cases.
      instrument.state().restartSilence = 0ms;
      ASSERT_FALSE(runStream(instrument, request, 500ms).empty()) << c.name;
      c.stop(instrument);
      // Polling a full second with no renewal shows that no frame follows the stop.
      EXPECT_EQ(framesIn(instrument, 1s), 0u) << c.name << ", mode " << request.data2();
      EXPECT_TRUE(testing::answersPing(instrument)) << c.name;
      // The same instrument must accept a fresh request, so a stop leaves no state that blocks the
      // next stream.
      EXPECT_FALSE(runStream(instrument, request, 500ms).empty()) << c.name << ": a new request starts it again";
    }
  }
}

TEST(StreamStop, RenewedItRunsOnAndUnrenewedItStopsAfterASecond) {
  for (const Frame& request : {kVolume, kPitch}) {
    Instrument instrument;
    const auto renewed = runStream(instrument, request, 3s);
    ASSERT_FALSE(renewed.empty());
    EXPECT_GT(renewed.back().at, 2900ms) << "still running after 3 s of renewals";

    // The last request went at 2880 ms: frames come until a second after it, then none.
    nanoseconds lastFrame{0};
    // Without renewals, lastFrame ends up as the end of the last 10 ms poll that brought frames.
    // It must fall within the 100 ms before the timeout measured from 2880 ms.
    for (nanoseconds t = 3s; t < 6s; t += 10ms) {
      if (!instrument.poll(10ms).empty()) {
        lastFrame = t + 10ms;
      }
    }
    EXPECT_GT(lastFrame, 2880ms + kStreamRenewalTimeout - 100ms) << "mode " << request.data2();
    EXPECT_LE(lastFrame, 2880ms + kStreamRenewalTimeout) << "mode " << request.data2();
    EXPECT_FALSE(instrument.state().stream.running());
  }
}

// Asking again with Data3 65535 while columns run does not carry the columns on; the first frame
// afterwards is a snapshot header.
TEST(StreamStop, ChangingTheTimeBaseSwitchesBetweenColumnsAndSnapshots) {
  Instrument instrument;
  const auto rolled = runStream(instrument, cmd::cmdSetMode(cmd::kModePitchStream, 59), 300ms);
  const auto snapped = runStream(instrument, cmd::cmdSetMode(cmd::kModePitchStream, 65535), 300ms);
  ASSERT_FALSE(rolled.empty());
  ASSERT_FALSE(snapped.empty());
  EXPECT_EQ(rolled.back().kind, FrameClass::PitchColumn);
  EXPECT_EQ(snapped.front().kind, FrameClass::PitchSnapshotHeader) << "a new form starts with a whole group";
}

}  // namespace
}  // namespace quelin::sim
