#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/canvas.h"

namespace quelin::monitor {

// The volume input view is a small oscilloscope of 256 x 256 pixels: row 127 is the zero line
// and each row is 32 ADC steps, so 4095 lands on row 0 and -4096 on row 255.
inline constexpr int kVolumeViewSize = 256;
inline constexpr int kVolumeZeroRow = 127;
inline constexpr int kVolumeRowStep = 32;

// One sweep as the instrument sent it, and where the instrument samples it.
struct VolumeSweep {
  // s(0) .. s(L-1), the samples of the half just completed.
  std::span<const std::int16_t> samples;
  // The phase delay: shifts the sweeps to the right, and picks the highlighted sample.
  std::int32_t delay = 0;
  // The instrument's two level marks (0..4095 in use), drawn as a band between them.
  std::uint16_t levelMarkLow = 0;
  std::uint16_t levelMarkHigh = 0;
};

// Fills the view with the sweep repeated side by side, every second repetition mirrored about
// the zero line; sweep k starts at column delay + 1 - L + k·L. Each column shows the level-mark
// bands, a bar from the zero line to its sample (two greens alternating by sample index) and the
// sample point. Sample L-1-delay of each unmirrored sweep is the sampling column: its bands are
// lit and its bar bright. The column segments end one row short of their end row as the pen of
// the original canvas does, so row 255 is painted only by a sample point landing there; columns
// that no sweep reaches (left of the first one) keep what they showed.
//
// Returns the sample of the sampling column, or nothing when the delay lies outside the sweep.
// An empty sweep draws only the bands.
std::optional<std::int16_t> drawVolumeSweeps(Canvas& view, const VolumeSweep& sweep);

}  // namespace quelin::monitor
