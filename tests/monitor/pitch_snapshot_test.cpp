/*
 * Checks how drawSnapshotColumns spreads a snapshot of packed row ranges over the bitmap, and how
 * showPitchBitmap copies the bitmap to a canvas upside down with full alpha. The first item only
 * sets the previous range. Each later item takes two columns, an in-between column and one of its
 * own, so 128 items fill all 254 columns.
 */
#include "monitor/pitch_snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/canvas.h"

namespace quelin::monitor {
namespace {

using namespace pitch_colors;

constexpr int kPanelWidth = 254;

// The high row goes in the upper byte and the low row in the lower one.
std::uint16_t item(int low, int high) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

// The trace rows of column x (first and last), or {-1, -1} when there is none.
std::pair<int, int> traceOf(const PitchBitmap& bitmap, int x) {
  int first = -1;
  int last = -1;
  for (int r = 0; r < PitchBitmap::kRows; ++r) {
    const std::uint32_t pixel = bitmap.pixel(x, r);
    // A trace pixel on a grid row is kGridTrace, so both colours count as trace.
    if (pixel == kTrace || pixel == kGridTrace) {
      if (first < 0) {
        first = r;
      }
      last = r;
    }
  }
  return {first, last};
}

TEST(PitchSnapshot, GridLinesFallOnColumns110And221WithPeriod111) {
  std::array<std::uint16_t, kSnapshotItems> flat{};
  flat.fill(item(100, 100));
  PitchBitmap bitmap(kPanelWidth);
  PitchViewState view;
  view.gridPeriod = 111;
  for (std::uint32_t counterBefore : {0u, 50u, 110u}) {
    view.gridCounter = counterBefore;  // every snapshot restarts the count
    drawSnapshotColumns(view, bitmap, flat);
    for (int x = 0; x < kPanelWidth; ++x) {
      // Period 111 makes columns 110 and 221 grid columns whatever the counter held before.
      const bool grid = x == 110 || x == 221;
      ASSERT_EQ(bitmap.pixel(x, 0), grid ? kGrid : kBackground) << "column " << x << ", counter " << counterBefore;
      ASSERT_EQ(traceOf(bitmap, x), std::make_pair(100, 100)) << x;
    }
  }
}

TEST(PitchSnapshot, StepsAreSpreadOverTheInBetweenColumn) {
  struct Step {
    const char* what;
    std::vector<std::uint16_t> items;
    // Trace ranges of columns 0, 1, 2, ...
    std::vector<std::pair<int, int>> columns;
  };
  const Step steps[] = {
      {"a jump up, then back down",
       {item(50, 50), item(150, 150), item(50, 50)},
       {{50, 99}, {100, 149}, {75, 99}, {50, 74}}},
      {"a wide item: the in-between column joins it at its own range",
       {item(20, 20), item(20, 60), item(20, 60)},
       {{20, 39}, {20, 59}, {20, 58}, {20, 59}}},
      {"the first item is not drawn: it only sets the previous range",
       {item(10, 30), item(10, 30)},
       {{15, 28}, {10, 29}, {-1, -1}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    PitchBitmap bitmap(kPanelWidth);
    PitchViewState view;
    // Period 1000 keeps grid columns off the whole width, so only trace and background show.
    view.gridPeriod = 1000;
    drawSnapshotColumns(view, bitmap, step.items);
    for (std::size_t x = 0; x < step.columns.size(); ++x) {
      EXPECT_EQ(traceOf(bitmap, static_cast<int>(x)), step.columns[x]) << "column " << x;
    }
  }
}

TEST(PitchSnapshot, A128ItemSnapshotFillsTheWholeWidthAndIsShownTheRightWayUp) {
  std::array<std::uint16_t, kSnapshotItems> items{};
  items.fill(item(0, 0));
  items.back() = item(255, 255);
  PitchBitmap bitmap(kPanelWidth);
  PitchViewState view;
  view.gridPeriod = 1000;
  drawSnapshotColumns(view, bitmap, items);
  // Item 127 jumps from 0 to 255: its in-between column 252 takes rows 0..126 and its own column
  // 253 takes rows 127..254.
  EXPECT_EQ(traceOf(bitmap, 252), std::make_pair(0, 126));
  EXPECT_EQ(traceOf(bitmap, 253), std::make_pair(127, 254)) << "item 127 ends in column 253";

  Canvas panel(kPanelWidth, 256);
  showPitchBitmap(bitmap, panel);
  EXPECT_EQ(panel.pixel(0, 255), 0xFF000000u | kTrace) << "row 0 is the bottom line";
  // Panel row 1 is bitmap row 254, the top of item 127's trace, while bitmap row 255 stays
  // background.
  EXPECT_EQ(panel.pixel(253, 1), 0xFF000000u | kTrace);
  EXPECT_EQ(panel.pixel(253, 0), 0xFF000000u | kBackground);
}

}  // namespace
}  // namespace quelin::monitor
