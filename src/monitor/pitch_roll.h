#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "monitor/pitch_bitmap.h"
#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// The roll view's columns as the receive side appends them: 256 entries, each with the lowest
// row in its low byte and the highest row in the next.
inline constexpr std::size_t kColumnRingSize = 256;
using PitchColumnEntries = std::span<const std::atomic<std::uint32_t>, kColumnRingSize>;

// A cleared roll: a black bitmap whose next column is a vertical grid line.
void clearPitchRoll(PitchViewState& view, PitchBitmap& bitmap);

// Paints every ring entry from view.pitchColumnReadPos up to `writePos` into the next bitmap
// columns, wrapping at the bitmap's width; returns how many were painted. The display event
// merges signals, so one pass must take everything that is pending.
int drainPitchColumns(PitchViewState& view, PitchBitmap& bitmap, PitchColumnEntries ring, std::uint32_t writePos);

}  // namespace quelin::monitor
