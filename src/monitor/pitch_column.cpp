/*
 * Paints one bitmap column from bottom to top in three runs: background, trace, background. It
 * switches to the grid palette when the shared gridCounter reaches gridPeriod. It then recolours
 * the horizontal grid rows according to whether the trace already covers them.
 */
#include "monitor/pitch_column.h"

#include <algorithm>

#include "monitor/pitch_bitmap.h"

namespace quelin::monitor {

namespace {

// Trace pixels are the only ones whose green has any of its low four bits set.
constexpr std::uint32_t kTraceGreenBits = 0x000F00;

// Steps by width because consecutive rows of one column lie a whole bitmap row apart in memory;
// rows from .. to - 1 are written.
void fillRows(std::uint32_t* column, int width, int from, int to, std::uint32_t color) {
  for (int row = from; row < to; ++row) {
    column[static_cast<std::ptrdiff_t>(row) * width] = color;
  }
}

}  // namespace

void paintPitchColumn(PitchViewState& view, int low, int high, std::uint32_t* column, int width) {
  // The increment comes before the test, so after a reset to 0 and with gridPeriod 100, the 100th
  // following column is the next grid line.
  ++view.gridCounter;
  const bool gridColumn = view.gridCounter >= view.gridPeriod;
  if (gridColumn) {
    view.gridCounter = 0;
  }
  const std::uint32_t background = gridColumn ? pitch_colors::kGrid : pitch_colors::kBackground;
  const std::uint32_t trace = gridColumn ? pitch_colors::kGridTrace : pitch_colors::kTrace;

  constexpr int kRows = PitchBitmap::kRows;
  const int traceFrom = std::clamp(low, 0, kRows);
  // The lower bound of traceFrom keeps the run non-negative, and low 300 clips to 256, giving no
  // trace at all.
  const int traceTo = std::clamp(high + 1, traceFrom, kRows);  // empty when high < low
  fillRows(column, width, 0, traceFrom, background);
  fillRows(column, width, traceFrom, traceTo, trace);
  fillRows(column, width, traceTo, kRows, background);

  // Both trace colours have green 0xFF, whose low nibble is set, while kGrid (0x40) and
  // kBackground (0x00) have it clear, so the test tells covered grid pixels apart.
  for (int row : kGridRows) {
    std::uint32_t& pixel = column[static_cast<std::ptrdiff_t>(row) * width];
    pixel = (pixel & kTraceGreenBits) != 0 ? pitch_colors::kGridTrace : pitch_colors::kGrid;
  }
}

}  // namespace quelin::monitor
