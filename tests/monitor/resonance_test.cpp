#include "monitor/resonance.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace quelin::monitor {
namespace {

constexpr std::size_t kBufferSize = 2048;
constexpr std::int16_t kElsewhere = 9999;  // entries the sums must not read

// The double buffer with one half of `length` samples set, read from `first` on.
std::vector<std::int16_t> bufferWith(std::size_t first, std::initializer_list<std::int16_t> half) {
  std::vector<std::int16_t> buffer(kBufferSize, kElsewhere);
  std::size_t i = first;
  for (std::int16_t sample : half) {
    buffer[i++] = sample;
  }
  return buffer;
}

TEST(Resonance, SumsAroundTheDelayReadingTheSweepFromItsEnd) {
  // L = 9 in half 1, delay 4: j runs 1..2; r(k) = buffer[9 + 8 - k].
  // A = r(5) + r(6) = buffer[12] + buffer[11]; B = r(3) + r(2) = buffer[14] + buffer[15].
  struct Case {
    const char* what;
    std::initializer_list<std::int16_t> half;
    std::int64_t after;
    std::int64_t before;
    const char* text;
    int marker;
  };
  const Case cases[] = {
      {"after the peak", {0, 0, 100, 500, 0, 150, 50, 0, 0}, 600, 200, "+50 %", 37},
      {"before the peak; the marker truncates toward zero", {0, 0, 50, 150, 0, 500, 100, 0, 0}, 200, 600, "-50 %", -37},
      {"balanced", {0, 0, 1, 2, 0, 2, 1, 0, 0}, 3, 3, "0 %", 0},
      {"a flat zero sweep divides by 1", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, "0 %", 0},
  };
  for (const Case& c : cases) {
    const Resonance r = resonanceOf(bufferWith(9, c.half), 1, 9, 4);
    EXPECT_EQ(r.after, c.after) << c.what;
    EXPECT_EQ(r.before, c.before) << c.what;
    EXPECT_EQ(r.percentText, c.text) << c.what;
    EXPECT_EQ(r.markerOffset, c.marker) << c.what;
  }
}

TEST(Resonance, SumsWrapAroundTheSweepWithTheSignTurned) {
  // L = 9 in half 0, r(k) = buffer[8 - k].
  const auto buffer = bufferWith(0, {10, 20, 30, 40, 0, 0, 60, 70, 80});
  // Delay 7: A = r(8) - r(0) = 10 - 80; B = r(6) + r(5) = 30 + 40.
  const Resonance late = resonanceOf(buffer, 0, 9, 7);
  EXPECT_EQ(late.after, -70);
  EXPECT_EQ(late.before, 70);
  EXPECT_EQ(late.percentText, "-100 %");
  EXPECT_EQ(late.markerOffset, -75);
  // Delay 1: A = r(2) + r(3) = 60 + 0; B = r(0) - r(8) = 80 - 10.
  const Resonance early = resonanceOf(buffer, 0, 9, 1);
  EXPECT_EQ(early.after, 60);
  EXPECT_EQ(early.before, 70);
  EXPECT_EQ(early.percentText, "-7 %");
  EXPECT_EQ(early.markerOffset, -5);
}

TEST(Resonance, OneSampleSweepCentresTheMarker) {
  const Resonance r = resonanceOf(bufferWith(1, {1234}), 1, 1, 0);
  EXPECT_EQ(r.after, 0);
  EXPECT_EQ(r.before, 0);
  EXPECT_EQ(r.percentText, "0 %");
  EXPECT_EQ(r.markerOffset, 0);
}

TEST(Resonance, IndicesOutsideTheBufferCountAsZero) {
  const std::vector<std::int16_t> ones(kBufferSize, 1);
  struct Case {
    const char* what;
    std::int32_t half;
    std::uint16_t length;
    std::int32_t delay;
    std::int64_t after;
    std::int64_t before;
  };
  const Case cases[] = {
      // base 2999: A's entries 2667..2998 all lie beyond; B wraps to 1999 + j, inside for j <= 48.
      {"half 2 of 1000", 2, 1000, 0, 0, -48},
      {"largest length, delay far right", 1, 65535, INT32_MAX, 0, 0},
      {"largest length, delay far left", 1, 65535, INT32_MIN, 0, 0},
      {"negative half", -7, 511, 255, 0, 0},
      {"delay beyond a short sweep", 0, 30, 255, 0, 0},
      {"longest header sweep in half 1", 1, 511, 255, 169, 169},
  };
  for (const Case& c : cases) {
    const Resonance r = resonanceOf(ones, c.half, c.length, c.delay);
    EXPECT_EQ(r.after, c.after) << c.what;
    EXPECT_EQ(r.before, c.before) << c.what;
    EXPECT_GE(r.markerOffset, -75) << c.what;
    EXPECT_LE(r.markerOffset, 75) << c.what;
  }
}

}  // namespace
}  // namespace quelin::monitor
