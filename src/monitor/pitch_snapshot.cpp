#include "monitor/pitch_snapshot.h"

#include "monitor/pitch_column.h"

namespace quelin::monitor {

namespace {

// One item's trace range, and the in-between column that joins it to the previous item's.
struct SnapshotStep {
  int a;  // in-between column: lowest row
  int b;  // in-between column: highest row
  int lo;
  int hi;
};

// The previous column's range, as the interpolation carries it from item to item.
struct PreviousRange {
  int lo = 0;
  int hi = 0;
};

SnapshotStep interpolate(PreviousRange& previous, int lo, int hi) {
  int a = (previous.lo + lo) / 2;
  int b = (hi + previous.hi) / 2;
  // Rising: the in-between column climbs from the previous top, and the item's column starts
  // where it ends.
  if (lo > previous.lo) {
    if (lo > previous.hi) {
      a = previous.hi;
      lo = b;
    } else if (hi > previous.hi) {
      const int oldLo = lo;
      a = oldLo;
      lo = b - (previous.hi - oldLo);
    }
  }
  // Falling: the mirror image.
  if (hi < previous.hi) {
    if (hi < previous.lo) {
      b = previous.lo;
      hi = a;
    } else if (lo < previous.lo) {
      const int oldHi = hi;
      b = oldHi;
      hi = oldHi - previous.lo + a;
    }
  }
  if (hi > lo) {
    --hi;
  }
  if (b > a) {
    --b;
  }
  previous.lo = lo;
  previous.hi = hi;
  return {a, b, lo, hi};
}

}  // namespace

void drawSnapshotColumns(PitchViewState& view, PitchBitmap& bitmap, std::span<const std::uint16_t> items) {
  view.gridCounter = 0;
  PreviousRange previous;
  const int width = bitmap.width();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int lo = items[i] & 0xFF;
    const int hi = (items[i] >> 8) & 0xFF;
    if (i == 0) {
      // The first item only sets the scene: as if the trace came from below at the same slope.
      previous.hi = lo;
      previous.lo = 2 * lo - hi;
    }
    const SnapshotStep step = interpolate(previous, lo, hi);
    if (i == 0) {
      continue;
    }
    const int between = static_cast<int>(2 * i - 2);
    const int own = between + 1;
    if (own >= width) {
      break;
    }
    paintPitchColumn(view, step.a, step.b, bitmap.column(between), width);
    paintPitchColumn(view, step.lo, step.hi, bitmap.column(own), width);
  }
}

}  // namespace quelin::monitor
