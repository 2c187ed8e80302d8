#pragma once

#include <cstdint>
#include <span>

#include "monitor/pitch_bitmap.h"
#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// Items of one pitch snapshot: each holds the lowest trace row in bits 0..7 and the highest in
// bits 8..15.
inline constexpr std::size_t kSnapshotItems = 128;

// Paints one snapshot over the bitmap: every item after the first fills two columns, an
// in-between column that joins it to the previous item's range and the item's own column, so
// 128 items fill columns 0..253. The grid count restarts with every snapshot.
void drawSnapshotColumns(PitchViewState& view, PitchBitmap& bitmap, std::span<const std::uint16_t> items);

}  // namespace quelin::monitor
