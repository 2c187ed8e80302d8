#include "monitor/pitch_bitmap.h"

#include <algorithm>

namespace quelin::monitor {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// One block of a row: the panel wants opaque pixels, the bitmap leaves the top byte 0. Runs of
// a fixed length between memory that cannot overlap become vector instructions at -O2 as well
// as at -O3; a plain loop of unknown length stays scalar at -O2, which made the roll's copy
// four times slower. The last few pixels go one by one.
void copyOpaque(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
  constexpr int kRun = 8;
  int i = 0;
  for (; i + kRun <= count; i += kRun) {
    for (int k = 0; k < kRun; ++k) {
      to[i + k] = from[i + k] | kOpaque;
    }
  }
  for (; i < count; ++i) {
    to[i] = from[i] | kOpaque;
  }
}

// Panel row y (top first) shows bitmap memory row kRows - 1 - y (bottom first).
int shownRows(const PitchBitmap&, const Canvas& panel) {
  return std::min(panel.height(), PitchBitmap::kRows);
}

}  // namespace

PitchBitmap::PitchBitmap(int width)
    : width_(std::max(width, 1)), pixels_(static_cast<std::size_t>(width_) * kRows, pitch_colors::kBackground) {}

void PitchBitmap::clear() {
  std::fill(pixels_.begin(), pixels_.end(), pitch_colors::kBackground);
}

void showPitchBitmap(const PitchBitmap& bitmap, Canvas& panel) {
  const int columns = std::min(bitmap.width(), panel.width());
  const int rows = shownRows(bitmap, panel);
  for (int y = 0; y < rows; ++y) {
    copyOpaque(bitmap.row(PitchBitmap::kRows - 1 - y), panel.rowData(y), columns);
  }
  panel.touch();
}

void showPitchRoll(const PitchBitmap& bitmap, int lastColumn, Canvas& panel) {
  const int width = bitmap.width();
  const int last = std::clamp(lastColumn, 0, width - 1);
  const int olderCount = std::min(width - 1 - last, panel.width());  // columns last + 1 .. width - 1
  const int newerAt = width - 1 - last;                              // columns 0 .. last go here
  const int newerCount = std::clamp(panel.width() - newerAt, 0, last + 1);
  const int rows = shownRows(bitmap, panel);
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* from = bitmap.row(PitchBitmap::kRows - 1 - y);
    std::uint32_t* to = panel.rowData(y);
    copyOpaque(from + last + 1, to, olderCount);
    copyOpaque(from, to + newerAt, newerCount);
  }
  panel.touch();
}

}  // namespace quelin::monitor
