#include "monitor/volume_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace quelin::monitor {
namespace {

// What the view showed before: rows and columns the sweeps leave alone keep it.
constexpr Color kBefore{1, 2, 3};
constexpr std::uint32_t kUntouched = kBefore.argb();
constexpr std::uint32_t kBlack = colors::kBlack.argb();
constexpr std::uint32_t kBand = Color{32, 32, 64}.argb();
constexpr std::uint32_t kLitAbove = Color{64, 64, 64}.argb();
constexpr std::uint32_t kLitBelow = Color{64, 64, 0}.argb();
constexpr std::uint32_t kOddBar = Color{0, 47, 0}.argb();
constexpr std::uint32_t kEvenBar = Color{0, 79, 0}.argb();
constexpr std::uint32_t kBright = colors::kLime.argb();

// Expected colours of one column: every row from `first` to `last` (inclusive) in one colour.
struct Rows {
  int first;
  int last;
  std::uint32_t color;
};

void expectColumn(const Canvas& view, int x, const std::vector<Rows>& runs) {
  for (const Rows& run : runs) {
    for (int y = run.first; y <= run.last; ++y) {
      ASSERT_EQ(view.pixel(x, y), run.color) << "column " << x << ", row " << y;
    }
  }
}

TEST(VolumeView, OneSampleSweepsAlternateNormalAndMirroredAcrossEveryColumn) {
  Canvas view(kVolumeViewSize, kVolumeViewSize, kBefore);
  const std::array<std::int16_t, 1> sample{320};  // 10 rows from the zero line
  // Marks 1024 and 3072 put the band on rows 31..94.
  const auto sampled = drawVolumeSweeps(view, {sample, 0, 1024, 3072});
  ASSERT_TRUE(sampled.has_value());
  EXPECT_EQ(*sampled, 320);

  for (int x = 0; x < kVolumeViewSize; x += 2) {
    // Unmirrored: each is the sampling column, lit, with a bright bar up to row 117.
    expectColumn(
        view, x,
        {{0, 94, kLitAbove}, {95, 116, kLitBelow}, {117, 127, kBright}, {128, 254, kLitBelow}, {255, 255, kUntouched}});
  }
  for (int x = 1; x < kVolumeViewSize; x += 2) {
    // Mirrored: plain bands, the even-index green bar down to the point on row 137.
    expectColumn(view, x,
                 {{0, 30, kBlack},
                  {31, 94, kBand},
                  {95, 126, kBlack},
                  {127, 136, kEvenBar},
                  {137, 137, kBright},
                  {138, 254, kBlack},
                  {255, 255, kUntouched}});
  }
}

class FourSampleSweep : public ::testing::Test {
 protected:
  // Full scale up, full scale down, a small positive and a small negative sample; the band
  // spans rows 0..126 (marks 0 and 4095).
  static constexpr std::array<std::int16_t, 4> kSamples{4095, -4096, 64, -100};

  std::optional<std::int16_t> draw(std::int32_t delay) { return drawVolumeSweeps(view, {kSamples, delay, 0, 4095}); }

  Canvas view{kVolumeViewSize, kVolumeViewSize, kBefore};
};

TEST_F(FourSampleSweep, SamplingColumnIsLitWithABrightBar) {
  // Delay 1: the sampling sample is s(2), on column 0 and every 8th column after it.
  EXPECT_EQ(draw(1), 64);
  for (int x : {0, 8, 248}) {
    expectColumn(view, x, {{0, 124, kLitAbove}, {125, 127, kBright}, {128, 254, kLitBelow}, {255, 255, kUntouched}});
  }
}

TEST_F(FourSampleSweep, ColumnsShowTheirSampleNormalOrMirrored) {
  draw(1);
  // Column x shows sample (x + 2) mod 4 of sweep (x + 2) / 4; odd sweeps are mirrored.
  struct Case {
    const char* what;
    int x;
    std::vector<Rows> rows;
  };
  const Case cases[] = {
      {"4095 reaches row 0", 6, {{1, 127, kEvenBar}, {0, 0, kBright}, {128, 254, kBlack}, {255, 255, kUntouched}}},
      {"-4096 reaches row 255", 7, {{0, 126, kBand}, {127, 254, kOddBar}, {255, 255, kBright}}},
      {"s(3) = -100 is 3 rows below",
       9,
       {{0, 126, kBand}, {127, 129, kOddBar}, {130, 130, kBright}, {131, 254, kBlack}}},
      {"mirrored 4095 stops above row 255",
       2,
       {{0, 126, kBand}, {127, 253, kEvenBar}, {254, 254, kBright}, {255, 255, kUntouched}}},
      {"mirrored -4096 leaves the box at the top", 3, {{0, 127, kOddBar}, {128, 254, kBlack}}},
      {"mirrored 64", 4, {{0, 126, kBand}, {127, 128, kEvenBar}, {129, 129, kBright}, {130, 254, kBlack}}},
      {"mirrored -100", 5, {{0, 123, kBand}, {124, 124, kBright}, {125, 127, kOddBar}, {128, 254, kBlack}}},
      {"the last column", 255, {{0, 126, kBand}, {127, 254, kOddBar}, {255, 255, kBright}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectColumn(view, c.x, c.rows);
  }
}

TEST_F(FourSampleSweep, DelayBeyondTheSweepLeavesTheLeftColumnsAndSamplesNothing) {
  // The first sweep starts at column 10 + 1 - 4 = 7; no sample is the sampling one.
  EXPECT_EQ(draw(10), std::nullopt);
  for (int x = 0; x < 7; ++x) {
    expectColumn(view, x, {{0, 255, kUntouched}});
  }
  expectColumn(view, 7, {{0, 0, kBright}, {1, 127, kEvenBar}, {128, 254, kBlack}});
  for (int x = 7; x < kVolumeViewSize; ++x) {
    ASSERT_NE(view.pixel(x, 200), kLitBelow) << x;
  }
}

TEST(VolumeView, DelaysFarOutsideTheBoxDrawNothing) {
  const std::array<std::int16_t, 3> samples{1, 2, 3};
  for (std::int32_t delay : {INT32_MIN, -300, 300, INT32_MAX}) {
    Canvas view(kVolumeViewSize, kVolumeViewSize, kBefore);
    EXPECT_EQ(drawVolumeSweeps(view, {samples, delay, 0, 4095}), std::nullopt) << delay;
    EXPECT_TRUE(std::ranges::all_of(view.pixels(), [](std::uint32_t p) { return p == kUntouched; })) << delay;
  }
}

TEST(VolumeView, LevelMarksAreReadUnsigned) {
  Canvas view(kVolumeViewSize, kVolumeViewSize, kBefore);
  const std::array<std::int16_t, 2> samples{0, 0};
  // A high mark of 0xFF00 lies far above the box: the band starts at row 0.
  drawVolumeSweeps(view, {samples, 0, 2048, 0xFF00});
  expectColumn(view, 1, {{0, 62, kBand}, {63, 126, kBlack}, {127, 127, kBright}});
}

TEST(VolumeView, EmptySweepDrawsOnlyTheBands) {
  Canvas view(kVolumeViewSize, kVolumeViewSize, kBefore);
  EXPECT_EQ(drawVolumeSweeps(view, {{}, 0, 1024, 3072}), std::nullopt);
  for (int x : {0, 100, 255}) {
    expectColumn(view, x, {{0, 30, kBlack}, {31, 94, kBand}, {95, 254, kBlack}, {255, 255, kUntouched}});
  }
}

TEST(VolumeView, LongestSweepSamplesAtTheDelay) {
  Canvas view(kVolumeViewSize, kVolumeViewSize, kBefore);
  std::vector<std::int16_t> samples(511);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(i * 8);
  }
  // Delay 11: s(499) samples, on column 0; the sweep runs right to left from there.
  EXPECT_EQ(drawVolumeSweeps(view, {samples, 11, 0, 4095}), 499 * 8);
  EXPECT_EQ(view.pixel(0, kVolumeZeroRow - 499 * 8 / 32), kBright);
  EXPECT_EQ(view.pixel(0, 200), kLitBelow);
  EXPECT_EQ(view.pixel(1, kVolumeZeroRow - 500 * 8 / 32), kBright);
  EXPECT_EQ(view.pixel(1, 200), kBlack);
}

}  // namespace
}  // namespace quelin::monitor
