/*
 * Checks how a beat frequency, given in 1/256 Hz units, becomes a caption and a tuning-marker
 * offset. It also checks how the time base chosen by selectTimeBase decides whether each frame is
 * shown or a 16-entry history is averaged first. PitchViewState carries the history, its write
 * position and the time-base settings between calls, so each test builds one and selects a base
 * before feeding frequencies.
 */
#include "monitor/audio_frequency.h"

#include <gtest/gtest.h>

#include <limits>

namespace quelin::monitor {
namespace {

TEST(TuningMarkerOffset, LinearToOneHundredHertzThenEighteenPixelsPerDecade) {
  struct Case {
    double hertz;
    int offset;
  };
  // Offsets fall as the frequency rises. Up to 100 Hz the slope is 0.2 pixel per hertz (50 Hz
  // gives -10); above that it drops 18 more per decade (500 Hz gives -32, 5 kHz gives -50),
  // truncated toward zero. Negative frequencies mirror this, and anything beyond 100 kHz in size,
  // or NaN, is pinned at ±75.
  const Case cases[] = {
      {0.0, 0},         {4.99, 0},
      {50.0, -10},      {100.0, -20},
      {500.0, -32},     {5'000.0, -50},
      {50'000.0, -68},  {100'000.0, -74},
      {100'001.0, -75}, {999'999.875, -75},
      {-50.0, 10},      {-500.0, 32},
      {-200'000.0, 75}, {std::numeric_limits<double>::quiet_NaN(), -75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tuningMarkerOffsetFor(c.hertz), c.offset) << c.hertz << " Hz";
  }
}

TEST(AudioFrequency, EveryFrameIsShownAtTheFasterTimeBases) {
  struct Case {
    float beatFrequency;
    const char* caption;
    int offset;
  };
  const Case cases[] = {
      {440.0f * 256, "440.00 Hz", -31},
      {-12.5f * 256, "-12.50 Hz", 2},
      {1234.567f * 256, "1234.57 Hz", -39},
      {999999.0f, " - - - ", -75},  // no pitch signal: the marker goes to the left end
  };
  PitchViewState view;
  // Time base 1 shows every frame because its averaging setting is 0.
  selectTimeBase(view, 1);
  for (const Case& c : cases) {
    const auto reading = noteAudioFrequency(view, c.beatFrequency);
    ASSERT_TRUE(reading.has_value()) << c.caption;
    EXPECT_EQ(reading->caption, c.caption);
    EXPECT_EQ(reading->markerOffset, c.offset) << c.caption;
  }
}

TEST(AudioFrequency, OneSecondPerDivisionShowsTheAverageWhenTheHistoryWraps) {
  PitchViewState view;
  ASSERT_EQ(view.averageFrequency, 1u) << "the default time base averages";
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 15; ++i) {
      EXPECT_FALSE(noteAudioFrequency(view, static_cast<float>(i + round) * 256).has_value()) << i;
    }
    const auto reading = noteAudioFrequency(view, static_cast<float>(16 + round) * 256);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->caption, round == 0 ? "8.50 Hz" : "9.50 Hz");  // the mean of 1..16, then 2..17
    // The sixteenth entry wraps the write position back to 0, so the next round averages a fresh
    // sixteen entries.
    EXPECT_EQ(view.frequencyHistoryPos, 0u);
  }
}

TEST(AudioFrequency, SwitchingTimeBaseKeepsTheHistoryRunning) {
  PitchViewState view;
  selectTimeBase(view, 3);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(noteAudioFrequency(view, 100.0f * 256).has_value());
  }
  // Index 0 averages, but the ten entries already written still count, so only six more are needed
  // to reach sixteen.
  selectTimeBase(view, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(noteAudioFrequency(view, 100.0f * 256).has_value());
  }
  const auto reading = noteAudioFrequency(view, 100.0f * 256);
  ASSERT_TRUE(reading.has_value()) << "the sixteenth entry since the history last wrapped";
  EXPECT_EQ(reading->caption, "100.00 Hz");
}

TEST(TimeBase, GridPeriodAndAveragingByIndex) {
  struct Case {
    int index;
    std::uint32_t gridPeriod;
    std::uint32_t averageFrequency;
  };
  // Indices outside 1..3, including 4 and -1, get the same settings as index 0.
  const Case cases[] = {{1, 111, 0}, {2, 111, 0}, {3, 111, 0}, {0, 100, 1}, {4, 100, 1}, {-1, 100, 1}};
  PitchViewState view;
  for (const Case& c : cases) {
    selectTimeBase(view, c.index);
    EXPECT_EQ(view.gridPeriod, c.gridPeriod) << c.index;
    EXPECT_EQ(view.averageFrequency, c.averageFrequency) << c.index;
  }
}

}  // namespace
}  // namespace quelin::monitor
