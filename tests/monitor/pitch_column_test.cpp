/*
 * Checks paintPitchColumn, which fills one column of a row-major pixel buffer, reached through a
 * column pointer and a row stride, with background, trace and grid colours. Rows 64, 128 and 192
 * are horizontal grid lines. The view's gridCounter decides whether the whole column is a vertical
 * grid line, and each call advances it, resetting it to 0 after a grid column.
 */
#include "monitor/pitch_column.h"

#include <gtest/gtest.h>

#include <vector>

#include "monitor/pitch_bitmap.h"

namespace quelin::monitor {
namespace {

using namespace pitch_colors;

// The buffer is three columns wide with the painted column in the middle, so a wrong stride or a
// stray write shows up in a neighbour that still holds kUntouched.
constexpr int kWidth = 3;
constexpr int kColumn = 1;
constexpr std::uint32_t kUntouched = 0x123456;

struct ColumnCase {
  const char* what;
  std::uint32_t gridPeriod;
  std::uint32_t gridCounter;
  int low;
  int high;
  std::uint32_t counterAfter;
  // Expected colour of every row: trace rows, then the background and grid-line colours.
  int traceFrom;  // first trace row (traceTo < traceFrom: no trace)
  int traceTo;    // last trace row
  std::uint32_t background;
  std::uint32_t trace;
};

// A counter of period - 1 or more makes a grid column and resets to 0, while a counter of 0 just
// becomes 1. An empty trace is written as traceFrom 1, traceTo 0.
const ColumnCase kColumnCases[] = {
    {"plain column", 100, 0, 10, 20, 1, 10, 20, kBackground, kTrace},
    {"grid column at the period", 100, 99, 10, 20, 0, 10, 20, kGrid, kGridTrace},
    {"a counter past a shortened period is a grid column", 100, 105, 10, 20, 0, 10, 20, kGrid, kGridTrace},
    {"trace crossing a grid line", 100, 0, 60, 70, 1, 60, 70, kBackground, kTrace},
    {"one-row trace on a grid line", 100, 0, 128, 128, 1, 128, 128, kBackground, kTrace},
    {"high below low paints background only", 100, 0, 100, 50, 1, 1, 0, kBackground, kTrace},
    {"rows outside 0..255 are clipped", 100, 0, -5, 300, 1, 0, 255, kBackground, kTrace},
    {"a range above the bitmap paints background only", 100, 0, 256, 400, 1, 1, 0, kBackground, kTrace},
};

bool isGridRow(int row) {
  return row == 64 || row == 128 || row == 192;
}

TEST(PaintPitchColumn, PaintsEveryRowOfItsColumnOnly) {
  for (const ColumnCase& c : kColumnCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> pixels(kWidth * PitchBitmap::kRows, kUntouched);
    PitchViewState view;
    view.gridPeriod = c.gridPeriod;
    view.gridCounter = c.gridCounter;
    paintPitchColumn(view, c.low, c.high, pixels.data() + kColumn, kWidth);
    EXPECT_EQ(view.gridCounter, c.counterAfter);
    for (int row = 0; row < PitchBitmap::kRows; ++row) {
      // On a grid row, the grid colour wins over the column's background, and kGridTrace replaces
      // plain trace, in grid and plain columns alike.
      const bool traced = row >= c.traceFrom && row <= c.traceTo;
      std::uint32_t expected = traced ? c.trace : c.background;
      if (isGridRow(row)) {
        expected = traced ? kGridTrace : kGrid;
      }
      ASSERT_EQ(pixels[row * kWidth + kColumn], expected) << "row " << row;
      ASSERT_EQ(pixels[row * kWidth + kColumn - 1], kUntouched) << "row " << row;
      ASSERT_EQ(pixels[row * kWidth + kColumn + 1], kUntouched) << "row " << row;
    }
  }
}

TEST(PaintPitchColumn, TraceCrossingAGridLineIsLightGreen) {
  std::vector<std::uint32_t> pixels(PitchBitmap::kRows);
  PitchViewState view;
  view.gridCounter = 0;
  paintPitchColumn(view, 60, 70, pixels.data(), 1);
  EXPECT_EQ(pixels[64], 0x80FF80u);  // (128, 255, 128)
  EXPECT_EQ(pixels[63], 0x00FF00u);
  EXPECT_EQ(pixels[128], 0x404040u);  // (64, 64, 64)
}

// With period 10 and a starting count of 0, the counter reaches 9 at column 9, so columns 9, 19
// and 29 are grid columns. Low 0 with high -1 paints no trace at all.
TEST(PaintPitchColumn, EveryPeriodthColumnIsAGridColumn) {
  PitchBitmap bitmap(30);
  PitchViewState view;
  view.gridPeriod = 10;
  view.gridCounter = 0;
  for (int x = 0; x < bitmap.width(); ++x) {
    paintPitchColumn(view, 0, -1, bitmap.column(x), bitmap.width());
  }
  for (int x = 0; x < bitmap.width(); ++x) {
    EXPECT_EQ(bitmap.pixel(x, 0), (x % 10 == 9) ? kGrid : kBackground) << x;
  }
}

}  // namespace
}  // namespace quelin::monitor
