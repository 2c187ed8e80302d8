#include "sim/pitch_stream.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stream_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using testing::runStream;
using testing::TimedFrame;

Frame pitchRequest(std::uint16_t rate) {
  return cmd::cmdSetMode(cmd::kModePitchStream, rate);
}

std::size_t countOf(const std::vector<TimedFrame>& frames, FrameClass kind) {
  return static_cast<std::size_t>(
      std::count_if(frames.begin(), frames.end(), [kind](const TimedFrame& f) { return f.kind == kind; }));
}

std::uint8_t lowRow(std::uint16_t item) {
  return static_cast<std::uint8_t>(item & 0xFF);
}
std::uint8_t highRow(std::uint16_t item) {
  return static_cast<std::uint8_t>(item >> 8);
}

// The slowest time base rolls a column every 10 ms; the faster ones get a few snapshots a
// second, each a header and the 128 items in 32 samples frames.
TEST(PitchStream, TheTimeBaseRateChoosesColumnsOrSnapshots) {
  struct Case {
    std::uint16_t rate;
    std::size_t columns;
    std::size_t snapshots;
  };
  for (const Case c : {Case{59, 100, 0}, Case{0, 100, 0}, Case{655, 0, 4}, Case{6554, 0, 4}, Case{65535, 0, 4}}) {
    Instrument instrument;
    const auto frames = runStream(instrument, pitchRequest(c.rate), 1s);
    EXPECT_EQ(countOf(frames, FrameClass::PitchColumn), c.columns) << "rate " << c.rate;
    EXPECT_EQ(countOf(frames, FrameClass::PitchSnapshotHeader), c.snapshots) << "rate " << c.rate;
    if (c.snapshots == 0) {
      EXPECT_EQ(frames.size(), c.columns) << "rate " << c.rate << ": columns alone";
      continue;
    }
    for (std::size_t i = 0; i + kSnapshotFrames <= frames.size(); i += kSnapshotFrames) {
      EXPECT_EQ(frames[i].kind, FrameClass::PitchSnapshotHeader) << "rate " << c.rate << " frame " << i;
      for (std::size_t k = 1; k < kSnapshotFrames; ++k) {
        EXPECT_EQ(frames[i + k].kind, FrameClass::Samples) << "rate " << c.rate << " frame " << i + k;
      }
    }
  }
}

TEST(PitchStream, ColumnsStayInTheViewWithTheLowRowNeverAboveTheHigh) {
  Instrument instrument;
  const auto frames = runStream(instrument, pitchRequest(kRollRate), 30s);
  ASSERT_EQ(frames.size(), 3000u);
  int lowest = 255;
  int highest = 0;
  for (const auto& timed : frames) {
    const std::uint16_t rows = timed.frame.data2();
    EXPECT_LE(lowRow(rows), highRow(rows)) << "at " << timed.at.count();
    lowest = std::min<int>(lowest, lowRow(rows));
    highest = std::max<int>(highest, highRow(rows));
  }
  EXPECT_LT(lowest, 40) << "the signal fills most of the view";
  EXPECT_GT(highest, 215);
}

// The beat frequency the program computes from N and the instrument's clock reply: positive,
// audible, and wandering over the range in half a minute, whatever clock the instrument has.
TEST(PitchStream, TheProgramsBeatFrequencyWandersThroughTheAudibleRange) {
  struct Case {
    const char* name;
    std::uint32_t clockCount;
    std::uint16_t referenceDivider;
  };
  for (const Case c : {Case{"the instrument's own clock", 24'000'000, 100}, Case{"a slower clock", 16'000'000, 50},
                       Case{"a faster clock", 48'000'000, 200}}) {
    Instrument instrument;
    instrument.state().clockCount = c.clockCount;
    instrument.state().referenceDivider = c.referenceDivider;
    double least = 1e9;
    double most = 0;
    for (const auto& timed : runStream(instrument, pitchRequest(kRollRate), 30s)) {
      const auto periodCount = static_cast<std::uint32_t>(timed.frame.word2);
      const double beat = testing::programBeatFrequency(instrument, periodCount);
      least = std::min(least, beat);
      most = std::max(most, beat);
    }
    EXPECT_GT(least, 40.0) << c.name;
    EXPECT_LT(least, 60.0) << c.name;
    EXPECT_GT(most, 2900.0) << c.name;
    EXPECT_LT(most, 3100.0) << c.name;
  }
}

// At 0.5 ms per division an item spans a small part of a beat cycle, so the items trace the
// wave; at 50 ms an item spans whole cycles and shows the envelope.
TEST(PitchStream, SnapshotItemsTraceTheWaveAtFastTimeBasesAndItsEnvelopeAtSlowOnes) {
  struct Case {
    std::uint16_t rate;
    int leastMeanSpan;
    int mostMeanSpan;
  };
  for (const Case c : {Case{65535, 3, 30}, Case{655, 190, 200}}) {
    InstrumentState state;
    const auto frames = pitchSnapshot(state, 15s, c.rate);  // the beat near its highest
    ASSERT_EQ(frames.size(), kSnapshotFrames);
    int spanSum = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      const auto frame = decodeFrame(frames[i]);
      ASSERT_TRUE(frame);
      for (const std::uint16_t item : testing::valuesOf(*frame)) {
        EXPECT_LE(lowRow(item), highRow(item)) << "rate " << c.rate;
        spanSum += highRow(item) - lowRow(item);
      }
    }
    const int meanSpan = spanSum / static_cast<int>(kSnapshotItems);
    EXPECT_GE(meanSpan, c.leastMeanSpan) << "rate " << c.rate;
    EXPECT_LE(meanSpan, c.mostMeanSpan) << "rate " << c.rate;
  }
}

TEST(PitchStream, WithoutAPitchSignalNIsZeroAndTheTraceFlat) {
  Instrument instrument;
  instrument.state().pitchPeriodCount = 0;
  const auto frames = runStream(instrument, pitchRequest(kRollRate), 200ms);
  ASSERT_FALSE(frames.empty());
  for (const auto& timed : frames) {
    EXPECT_EQ(timed.frame.word2, 0);
    EXPECT_EQ(lowRow(timed.frame.data2()), highRow(timed.frame.data2()));
  }
}

}  // namespace
}  // namespace quelin::sim
