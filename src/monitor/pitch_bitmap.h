#pragma once

#include <cstdint>
#include <vector>

#include "model/canvas.h"

namespace quelin::monitor {

// The pitch view's pixels as 0x00RRGGBB, written straight into memory.
namespace pitch_colors {
inline constexpr std::uint32_t kBackground = 0x000000;
inline constexpr std::uint32_t kTrace = 0x00FF00;
// Trace inside a vertical grid column or across a horizontal grid line.
inline constexpr std::uint32_t kGridTrace = 0x80FF80;
// Background of a vertical grid column, and the horizontal grid lines.
inline constexpr std::uint32_t kGrid = 0x404040;
}  // namespace pitch_colors

// The pitch view's drawing surface: 32 bits per pixel, stored bottom-up, so memory row r is
// the trace value r x 16 on the scale "0" (bottom) ... "4096" (top). One row per trace value
// makes it 256 rows high; the width is the panel's.
class PitchBitmap {
 public:
  static constexpr int kRows = 256;

  explicit PitchBitmap(int width);

  int width() const { return width_; }
  // The pixel of column x in memory row 0; row r of that column is r x width() further on.
  std::uint32_t* column(int x) { return pixels_.data() + x; }
  const std::uint32_t* row(int r) const { return pixels_.data() + static_cast<std::size_t>(r) * width_; }
  std::uint32_t pixel(int x, int r) const { return row(r)[x]; }
  void clear();

 private:
  int width_;
  std::vector<std::uint32_t> pixels_;
};

// Copies the whole bitmap to the panel at (0, 0), turning it the right way up and opaque.
void showPitchBitmap(const PitchBitmap& bitmap, Canvas& panel);

// Copies the bitmap so that its column `lastColumn` (the newest of the roll) lands at the
// panel's right edge: columns lastColumn + 1 .. width - 1 from x 0, then 0 .. lastColumn.
void showPitchRoll(const PitchBitmap& bitmap, int lastColumn, Canvas& panel);

}  // namespace quelin::monitor
