#pragma once

#include <cstdint>

#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// The rows of the horizontal grid lines: "1024", "2048" and "3072" on the scale.
inline constexpr int kGridRows[] = {64, 128, 192};

// Paints one column of the pitch bitmap: rows low .. high (0..255; values outside are clipped)
// as trace, the rest as background, then the horizontal grid lines. `column` is the column's
// pixel in memory row 0 and `width` the step from one row to the next. Every gridPeriod-th
// column (counted in view.gridCounter) is a vertical grid line. With high < low the column is
// background only.
void paintPitchColumn(PitchViewState& view, int low, int high, std::uint32_t* column, int width);

}  // namespace quelin::monitor
