/*
 * Checks drawTuningMarker on a 9-row strip. It paints a black band from x 4 to 158, red in rows 0
 * and 1 right of the centre, and a green marker at x 81 + offset: a full-height centre column with
 * side lines from row 2 down. Redrawing repaints the band and so removes the old marker, and
 * clearTuningMarker paints the area in the given background.
 */
#include "monitor/tuning_marker.h"

#include <gtest/gtest.h>

namespace quelin::monitor {
namespace {

constexpr Color kFace{240, 240, 240};
constexpr std::uint32_t kBlack = colors::kBlack.argb();
constexpr std::uint32_t kRed = Color{255, 0, 0}.argb();
constexpr std::uint32_t kGreen = colors::kLime.argb();

TEST(TuningMarker, CentreMarkerOnBlackStripWithRedZoneRightOfCentre) {
  Canvas strip(159, 9, kFace);
  drawTuningMarker(strip, 0);
  EXPECT_EQ(strip.pixel(3, 5), kFace.argb()) << "left of x 4 keeps the background";
  EXPECT_EQ(strip.pixel(4, 5), kBlack);
  EXPECT_EQ(strip.pixel(40, 0), kBlack) << "no red left of the centre";
  EXPECT_EQ(strip.pixel(83, 0), kRed);
  EXPECT_EQ(strip.pixel(158, 1), kRed);
  EXPECT_EQ(strip.pixel(158, 2), kBlack);
  for (int y = 0; y < 9; ++y) {
    EXPECT_EQ(strip.pixel(81, y), kGreen) << y;
  }
  // The side lines start at row 2: above them the background of their zone shows.
  EXPECT_EQ(strip.pixel(80, 1), kBlack);
  EXPECT_EQ(strip.pixel(82, 1), kRed);
  EXPECT_EQ(strip.pixel(80, 2), kGreen);
  EXPECT_EQ(strip.pixel(82, 8), kGreen);
}

TEST(TuningMarker, FarOffsetsStayOnTheStripAndRedrawErasesTheOldMarker) {
  Canvas strip(181, 9, kFace);
  drawTuningMarker(strip, 75);
  // Offset 75 puts the marker at 81 + 75 = 156, and offset -75 puts it at 81 - 75 = 6, still
  // inside the band that starts at x 4.
  EXPECT_EQ(strip.pixel(156, 4), kGreen);
  drawTuningMarker(strip, -75);
  EXPECT_EQ(strip.pixel(6, 4), kGreen);
  EXPECT_EQ(strip.pixel(156, 4), kBlack);
  EXPECT_EQ(strip.pixel(170, 4), kFace.argb()) << "a wider strip keeps its background beyond x 158";
}

TEST(TuningMarker, ClearPaintsTheMarkerAreaInTheBackground) {
  Canvas strip(159, 9, kFace);
  drawTuningMarker(strip, 10);
  clearTuningMarker(strip, kFace);
  for (int x = 0; x < 159; ++x) {
    ASSERT_EQ(strip.pixel(x, 4), kFace.argb()) << x;
  }
}

}  // namespace
}  // namespace quelin::monitor
