/*
 * Moves column entries from the receive side's ring into the roll bitmap, one painted column per
 * entry. The read position, the next x and the newest column are kept in PitchViewState, so each
 * pass resumes where the last one stopped.
 */
#include "monitor/pitch_roll.h"

#include "monitor/pitch_column.h"

namespace quelin::monitor {

namespace {
// Works as a mask only because kColumnRingSize, 256, is a power of two.
constexpr std::uint32_t kRingMask = kColumnRingSize - 1;
}  // namespace

void clearPitchRoll(PitchViewState& view, PitchBitmap& bitmap) {
  bitmap.clear();
  // A counter already at the period makes the first painted column a vertical grid line.
  view.gridCounter = view.gridPeriod;
}

int drainPitchColumns(PitchViewState& view, PitchBitmap& bitmap, PitchColumnEntries ring, std::uint32_t writePos) {
  writePos &= kRingMask;
  view.pitchColumnReadPos &= kRingMask;
  int painted = 0;
  while (view.pitchColumnReadPos != writePos) {
    const std::uint32_t item = ring[view.pitchColumnReadPos].load(std::memory_order_relaxed);
    view.pitchColumnReadPos = (view.pitchColumnReadPos + 1) & kRingMask;
    // An x outside the current bitmap restarts at 0, so column() stays in range.
    if (view.pitchColumnX < 0 || view.pitchColumnX >= bitmap.width()) {
      view.pitchColumnX = 0;
    }
    paintPitchColumn(view, static_cast<int>(item & 0xFF), static_cast<int>((item >> 8) & 0xFF),
                     bitmap.column(view.pitchColumnX), bitmap.width());
    // Recorded for showPitchRoll, which puts this column at the panel's right edge.
    view.lastPitchColumn = view.pitchColumnX;
    if (++view.pitchColumnX == bitmap.width()) {
      view.pitchColumnX = 0;
    }
    ++painted;
  }
  return painted;
}

}  // namespace quelin::monitor
