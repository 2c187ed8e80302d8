/*
 * Tests the volume stream, in which the instrument sends repeated sweeps, each a header followed
 * by kSweepLength samples. Each helper run sends the stream request, collects output for the given
 * duration, and splits it into Sweep records. The tests check the header fields and how a phase
 * delay command changes them from the next sweep on. They check where the ringing's crest sits
 * against the sampling column and how the peak amplitude follows the hand over a longer run. They
 * also check that a delay stored in its slot comes back after a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "sim/volume_sweep.h"
#include "stream_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using testing::runStream;
using testing::Sweep;
using testing::sweepsOf;

const Frame kVolumeRequest = cmd::cmdSetMode(cmd::kModeVolumeStream);

// Each call sends kVolumeRequest again and returns only the sweeps from this run.
std::vector<Sweep> volumeSweeps(Instrument& instrument, std::chrono::nanoseconds duration) {
  return sweepsOf(runStream(instrument, kVolumeRequest, duration));
}

// The program's resonance marker (-75..75) for a sweep drawn with delay d: the samples on
// either side of its sampling column, the sweep continued mirrored past its ends.
int resonanceMarker(const std::vector<std::int16_t>& samples, int d) {
  const int length = static_cast<int>(samples.size());
  const auto r = [&](int k) { return samples[length - 1 - k]; };
  long a = 0;
  long b = 0;
  for (int j = 1; j < length / 3; ++j) {
    a += d + j >= length ? -r(d + j - length) : r(d + j);
    b += d - j < 0 ? -r(d - j + length) : r(d - j);
  }
  const long sum = std::labs(a) + std::labs(b);
  return static_cast<int>((a - b) * 75 / (sum == 0 ? 1 : sum));
}

// Each complete sweep reports the full length, the default delay and its complement, and the marks
// 1024 and 3072.
TEST(VolumeStream, EverySweepIsAHeaderAndItsSamples) {
  Instrument instrument;
  const auto sweeps = volumeSweeps(instrument, 1s);
  ASSERT_GE(sweeps.size(), 4u);
  for (std::size_t i = 0; i + 1 < sweeps.size(); ++i) {  // the last may be cut off by the run's end
    const Sweep& sweep = sweeps[i];
    EXPECT_EQ(sweep.halfLength, kSweepLength);
    EXPECT_EQ(sweep.delay, kDefaultPhaseDelay);
    EXPECT_EQ(sweep.complement, kDefaultPhaseDelay ^ 0xFF) << "0xF4 for the delay 11";
    EXPECT_EQ(sweep.markLow, 1024);
    EXPECT_EQ(sweep.markHigh, 3072);
    EXPECT_EQ(sweep.samples.size(), kSweepLength) << "sweep " << i;
  }
}

TEST(VolumeStream, HeadersReportANewDelayFromTheNextSweepOn) {
  struct Case {
    const char* name;
    Frame command;
    std::uint8_t reported;
  };
  // The damaged command keeps delay 20 in its low byte but does not carry the rest of a valid
  // delay command. It must change nothing, so the sweeps keep reporting kDefaultPhaseDelay.
  const Case cases[] = {
      {"a delay", cmd::cmdSetPhaseDelay(20), 20},
      {"the highest delay", cmd::cmdSetPhaseDelay(255), 255},
      {"a damaged delay is ignored", testing::command(cmd::kSetPhaseDelay, 20 | 0xEA << 8, 77, 777),
       kDefaultPhaseDelay},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    const auto before = volumeSweeps(instrument, 300ms);
    // A delay command is never answered. Every sweep in the later run already reports the new
    // delay, while the earlier run's last sweep still reports the default.
    EXPECT_TRUE(instrument.receive(testing::commandFrame(c.command)).empty()) << c.name << ": no answer";
    const auto after = volumeSweeps(instrument, 500ms);
    ASSERT_FALSE(before.empty());
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(before.back().delay, kDefaultPhaseDelay) << c.name;
    for (const Sweep& sweep : after) {
      EXPECT_EQ(sweep.delay, c.reported) << c.name;
      EXPECT_EQ(sweep.complement, c.reported ^ 0xFF) << c.name;
    }
  }
}

// The antenna's ringing sits still in the sweep while the delay moves the sampling column
// (sample L-1-d) across it; the program shows that as the wave moving past its highlight and
// as the resonance marker, which is centred at the optimal delays 10..11.
TEST(VolumeStream, TheDelayMovesTheSamplingColumnAcrossTheRingingsCrest) {
  Instrument instrument;
  const auto sweeps = volumeSweeps(instrument, 400ms);
  ASSERT_FALSE(sweeps.empty());
  const auto& samples = sweeps.front().samples;
  const auto crest = std::max_element(samples.begin(), samples.end()) - samples.begin();
  // The crest sits within 2 samples of L - 1 - 10.5, where delays 10 and 11 place the sampling
  // column.
  EXPECT_NEAR(static_cast<double>(crest), kSweepLength - 1 - 10.5, 2.0) << "the crest at the optimal delay";

  struct Case {
    int delay;
    int lowest;
    int highest;
  };
  for (const Case c :
       {Case{3, 60, 75}, Case{7, 20, 75}, Case{10, 0, 20}, Case{11, -20, 0}, Case{14, -75, -20}, Case{20, -75, -60}}) {
    const int marker = resonanceMarker(samples, c.delay);
    EXPECT_GE(marker, c.lowest) << "delay " << c.delay;
    EXPECT_LE(marker, c.highest) << "delay " << c.delay;
  }
}

// An 8 s run covers the hand coming near and moving away again. The peak must exceed 3000 in the
// first sweep and the next-to-last, since the last may be cut off. In the middle sweep it must
// fall below half the first one's. Every sample must also stay inside -4096..4095.
TEST(VolumeStream, TheAmplitudeFallsAsTheHandComesNearAndRisesAsItLeaves) {
  Instrument instrument;
  const auto sweeps = volumeSweeps(instrument, 8s);
  const auto peak = [](const Sweep& sweep) {
    int most = 0;
    for (const std::int16_t s : sweep.samples) {
      EXPECT_GE(s, -4096);
      EXPECT_LE(s, 4095);
      most = std::max(most, std::abs(static_cast<int>(s)));
    }
    return most;
  };
  ASSERT_GE(sweeps.size(), 40u);
  const int away = peak(sweeps.front());
  const int near = peak(sweeps[sweeps.size() / 2]);
  const int back = peak(sweeps[sweeps.size() - 2]);
  EXPECT_GT(away, 3000);
  EXPECT_LT(near, away / 2);
  EXPECT_GT(back, 3000);
}

// With nothing stored, a restart keeps the default delay. Storing kPhaseDelaySlot saves 20, so
// after the delay is set to 5, a restart brings back 20. The first sweep afterwards reports 20.
TEST(VolumeStream, StoringSlot15KeepsTheDelayForTheNextStart) {
  Instrument instrument;
  instrument.state().restartSilence = 0ms;
  const auto send = [&](const Frame& command) { instrument.receive(testing::commandFrame(command)); };

  send(cmd::cmdRestart());
  EXPECT_EQ(instrument.state().phaseDelay, kDefaultPhaseDelay) << "nothing stored yet: its own";

  send(cmd::cmdSetPhaseDelay(20));
  send(cmd::cmdStoreSlot(cmd::kPhaseDelaySlot));
  send(cmd::cmdSetPhaseDelay(5));
  send(cmd::cmdRestart());
  EXPECT_EQ(instrument.state().phaseDelay, 20);
  EXPECT_EQ(instrument.state().voiceMemory.startupPhaseDelay(), 20);
  const auto sweeps = volumeSweeps(instrument, 300ms);
  ASSERT_FALSE(sweeps.empty());
  EXPECT_EQ(sweeps.front().delay, 20);
}

}  // namespace
}  // namespace quelin::sim
