/*
 * Checks the timing of the three stream forms: volume sweeps, and pitch columns or snapshots
 * depending on the pitch request's Data3. The tests poll an Instrument in chosen time steps and
 * count frames, and compare bytes across different cuts of the same time. The last test routes a
 * volume stream and pings through a ByteEndpoint, a PacedOutput at the serial rate and a
 * FrameAssembler, timing the echoes as the program would receive them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/frame_assembler.h"
#include "sim/byte_endpoint.h"
#include "sim/live_stream.h"
#include "sim/paced_output.h"
#include "sim/pitch_stream.h"
#include "stream_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using testing::runStream;

const Frame kVolume = cmd::cmdSetMode(cmd::kModeVolumeStream);
const Frame kPitchRoll = cmd::cmdSetMode(cmd::kModePitchStream, 59);
const Frame kPitchSnapshots = cmd::cmdSetMode(cmd::kModePitchStream, 6554);

// What the line leaves for replies while a stream runs must carry one reply per 10 ms tick,
// the most the program ever asks for.
constexpr std::size_t kReplyBytesPerSecond = 100 * kFrameSize;

// Expected rates: 1000 / 6 rounds down to 166 volume frames, 1000 / 10 gives 100 columns, and
// groups of 33 every 252 ms come to about four groups a second. Each second's bytes plus the reply
// share must fit the line's bytes per second.
TEST(StreamPacing, EachFormSendsItsFramesPerSecondWithRoomForReplies) {
  struct Case {
    const char* name;
    Frame request;
    std::size_t framesPerSecond;
  };
  const Case cases[] = {
      {"volume sweeps, 6 ms a frame", kVolume, 166},
      {"pitch columns, 10 ms a frame", kPitchRoll, 100},
      {"pitch snapshots, 33 frames every 252 ms", kPitchSnapshots, 4 * kSnapshotFrames},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    const auto frames = runStream(instrument, c.request, 3s);
    // The seconds after the first: whole groups and the renewals in full swing.
    for (const nanoseconds second : {1s, 2s}) {
      const auto inSecond = std::count_if(frames.begin(), frames.end(), [&](const testing::TimedFrame& f) {
        // Frames are counted by the end time of the poll that brought them, in the window (second,
        // second + 1 s].
        return f.at > second && f.at <= second + 1s;
      });
      EXPECT_NEAR(static_cast<double>(inSecond), static_cast<double>(c.framesPerSecond), 1.0) << c.name;
      EXPECT_LE(static_cast<std::size_t>(inSecond) * kFrameSize + kReplyBytesPerSecond,
                PacedOutput::kSerialBytesPerSecond)
          << c.name;
    }
  }
}

TEST(StreamPacing, TheFramesAreTheSameHoweverTheTimeIsCutIntoPolls) {
  for (const Frame& request : {kVolume, kPitchRoll, kPitchSnapshots}) {
    Instrument evenly;
    Instrument byMilliseconds;
    Instrument unevenly;
    // Renewal is off, so each run sends only its first request. If the three runs produce equal
    // bytes, the stream follows accumulated time, not the number of polls.
    const auto reference = testing::bytesOf(runStream(evenly, request, 900ms, 10ms, false));
    EXPECT_EQ(testing::bytesOf(runStream(byMilliseconds, request, 900ms, 1ms, false)), reference);

    unevenly.receive(testing::commandFrame(request));
    std::vector<FrameBytes> uneven;
    const nanoseconds steps[] = {3ms, 7ms, 13ms, 1500us, 29ms};
    nanoseconds total{0};
    // The uneven steps repeat while they fit in 900 ms. The final poll covers the remainder, so
    // every run totals exactly 900 ms.
    for (std::size_t i = 0; total + steps[i % 5] <= 900ms; ++i) {
      total += steps[i % 5];
      const auto frames = unevenly.poll(steps[i % 5]);
      uneven.insert(uneven.end(), frames.begin(), frames.end());
    }
    const auto rest = unevenly.poll(900ms - total);
    uneven.insert(uneven.end(), rest.begin(), rest.end());
    EXPECT_EQ(uneven, reference) << "request mode " << request.data2() << " rate " << request.data3();
  }
}

TEST(StreamPacing, APollAfterALongPauseSendsNoBurst) {
  Instrument instrument;
  instrument.receive(testing::commandFrame(kVolume));
  const auto frames = instrument.poll(900ms);
  // A single 900 ms poll yields only the 6 ms frames that fit in kStreamCatchUp, not 150, so time
  // missed beyond that is dropped rather than sent in one burst.
  EXPECT_EQ(frames.size(), static_cast<std::size_t>(kStreamCatchUp / 6ms));
}

// A program that pings on every tick while the volume stream runs, over a paced 38400 baud
// line: every echo comes back, soon, and the line never falls behind.
TEST(StreamPacing, RepliesGetThroughWhileTheStreamRuns) {
  ByteEndpoint endpoint;
  PacedOutput line(PacedOutput::kSerialBytesPerSecond);
  FrameAssembler assembler;
  const auto start = PacedOutput::TimePoint{};
  std::vector<nanoseconds> pingsSent;
  std::vector<nanoseconds> echoesArrived;
  std::size_t streamFrames = 0;
  std::size_t mostQueued = 0;
  const auto send = [&](const Frame& command, PacedOutput::TimePoint now) {
    const auto bytes = testing::commandFrame(command);
    line.push(endpoint.feed(bytes.data(), bytes.size()), now);
  };
  // Each 1 ms step renews the stream every 160 ms and pings every 10 ms, then adds the endpoint's
  // output for the step to the line. Only the bytes the line's rate has made due by now reach the
  // assembler before being consumed.
  for (nanoseconds t{0}; t < 2s; t += 1ms) {
    const auto now = start + t;
    if (t % 160ms == 0ns) {
      send(kVolume, now);
    }
    if (t % 10ms == 0ns) {
      pingsSent.push_back(t);
      send(cmd::cmdPing(), now);
    }
    line.push(endpoint.poll(1ms), now);
    mostQueued = std::max(mostQueued, line.size());
    const std::size_t due = line.due(now);
    for (const std::uint8_t byte : line.front(due)) {
      if (const auto frame = assembler.feed(byte)) {
        const auto decoded = decodeFrame(*frame);
        ASSERT_TRUE(decoded);
        // Frames of the Reply class are echoes; every other frame is counted as stream.
        if (classifyIdByte((*frame)[1]) == FrameClass::Reply) {
          echoesArrived.push_back(t);
        } else {
          ++streamFrames;
        }
      }
    }
    line.consume(due);
  }
  EXPECT_EQ(line.overflowed(), 0u);
  // A queue of at most four frames shows the line keeps pace with the stream and the echoes
  // together.
  EXPECT_LE(mostQueued, 4 * kFrameSize);
  EXPECT_GT(streamFrames, 300u);
  ASSERT_GE(echoesArrived.size(), pingsSent.size() - 1) << "the last may still be on its way";
  for (std::size_t i = 0; i < echoesArrived.size(); ++i) {
    // Echoes are matched to pings by order, and each must arrive within 15 ms, a tick and a half.
    EXPECT_LE(echoesArrived[i] - pingsSent[i], 15ms) << "ping " << i;
  }
}

}  // namespace
}  // namespace quelin::sim
