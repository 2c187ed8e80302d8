/*
 * Checks the rolling pitch display. drainPitchColumns reads every ring entry written since
 * view.pitchColumnReadPos and paints each one as a bitmap column at view.pitchColumnX, wrapping at
 * the bitmap's width and recording the last column it painted. showPitchRoll then copies the
 * bitmap to a canvas so that this last column sits at the right edge, with row 0 at the bottom and
 * every pixel opaque. clearPitchRoll blanks the bitmap and makes the next column a grid column.
 */
#include "monitor/pitch_roll.h"

#include <gtest/gtest.h>

#include <array>

#include "model/canvas.h"

namespace quelin::monitor {
namespace {

using namespace pitch_colors;

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t column(int low, int high) {
  // An entry holds the high row from bit 8 up and the low row in the low byte.
  return static_cast<std::uint32_t>(high) << 8 | static_cast<std::uint32_t>(low);
}

class PitchRoll : public ::testing::Test {
 protected:
  // Appends as the receive side does; returns the new write position.
  std::uint32_t push(std::uint32_t item) {
    ring[writePos].store(item);
    // The mask wraps the position from 255 to 0, which the test that drains across the ring's end
    // relies on.
    writePos = (writePos + 1) & 0xFF;
    return writePos;
  }
  int drain() { return drainPitchColumns(view, bitmap, ring, writePos); }

  std::array<std::atomic<std::uint32_t>, kColumnRingSize> ring{};
  std::uint32_t writePos = 0;
  PitchViewState view;
  PitchBitmap bitmap{8};
};

TEST_F(PitchRoll, AClearBlanksTheBitmapAndMakesTheNextColumnAGridColumn) {
  view.gridCounter = 5;
  push(column(10, 20));
  drain();
  clearPitchRoll(view, bitmap);
  for (int x = 0; x < bitmap.width(); ++x) {
    for (int r = 0; r < PitchBitmap::kRows; ++r) {
      ASSERT_EQ(bitmap.pixel(x, r), kBackground) << x << "," << r;
    }
  }
  // The drain before the clear painted column 0, and the clear leaves the write column at 1, so
  // these two entries land at x 1 and 2.
  push(column(30, 40));
  push(column(30, 40));
  EXPECT_EQ(drain(), 2);
  EXPECT_EQ(bitmap.pixel(1, 0), kGrid) << "first column after the clear";
  EXPECT_EQ(bitmap.pixel(1, 35), kGridTrace);
  EXPECT_EQ(bitmap.pixel(2, 0), kBackground);
  EXPECT_EQ(bitmap.pixel(2, 35), kTrace);
}

TEST_F(PitchRoll, DrainsEveryPendingEntryAcrossTheRingsEnd) {
  view.pitchColumnReadPos = 254;
  writePos = 254;
  for (int i = 0; i < 4; ++i) {
    push(column(i, i));
  }
  EXPECT_EQ(writePos, 2u);
  EXPECT_EQ(drain(), 4);
  EXPECT_EQ(view.pitchColumnReadPos, 2u);
  // pitchColumnX is the next column to paint, one past lastPitchColumn.
  EXPECT_EQ(view.lastPitchColumn, 3);
  EXPECT_EQ(view.pitchColumnX, 4);
  EXPECT_EQ(drain(), 0) << "nothing new";
}

TEST_F(PitchRoll, ColumnsWrapAtTheWidthAndTheNewestIsShownAtTheRightEdge) {
  view.gridPeriod = 1000;
  view.gridCounter = 0;
  // Entry k traces row k + 1 alone; ten entries on a bitmap eight wide.
  for (int k = 0; k < 10; ++k) {
    push(column(k + 1, k + 1));
  }
  drain();
  EXPECT_EQ(view.pitchColumnX, 2);
  EXPECT_EQ(view.lastPitchColumn, 1);

  Canvas panel(8, 256, colors::kWhite);
  const std::uint64_t before = panel.revision();
  showPitchRoll(bitmap, view.lastPitchColumn, panel);
  EXPECT_EQ(panel.revision(), before + 1) << "one repaint per copy";
  // Oldest on the left: panel x shows entry x + 2, whose row r is panel row 255 - r.
  for (int x = 0; x < 8; ++x) {
    // Entries 8 and 9 overwrote columns 0 and 1, and entry x + 2 traces row x + 3.
    const int row = x + 3;
    EXPECT_EQ(panel.pixel(x, 255 - row), kOpaque | kTrace) << x;
    EXPECT_EQ(panel.pixel(x, 255 - row + 1), kOpaque | kBackground) << x;
    EXPECT_EQ(panel.pixel(x, 255 - 64), kOpaque | kGrid) << "grid line, bottom-up";
  }
  // The panel started white, so full alpha everywhere shows that the copy replaced every pixel.
  for (std::uint32_t pixel : panel.pixels()) {
    ASSERT_EQ(pixel & kOpaque, kOpaque);
  }
}

TEST_F(PitchRoll, NewestColumnAtTheRightEdgeOfTheLastColumn) {
  view.gridPeriod = 1000;
  view.gridCounter = 0;
  for (int k = 0; k < 8; ++k) {
    push(column(k + 1, k + 1));
  }
  drain();
  EXPECT_EQ(view.lastPitchColumn, 7);
  Canvas panel(8, 256);
  showPitchRoll(bitmap, view.lastPitchColumn, panel);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(panel.pixel(x, 255 - (x + 1)), kOpaque | kTrace) << "unrotated when the last column is the last";
  }
}

}  // namespace
}  // namespace quelin::monitor
