#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quelin::monitor {

// How far the sampling column sits from the peak of the sweep: the samples just after the
// sampling point are summed against those just before it. A positive balance means the
// instrument samples before the peak.
struct Resonance {
  std::int64_t after = 0;   // A
  std::int64_t before = 0;  // B
  // "+12 %", "0 %", "-40 %": (A - B)·100 / (|A| + |B|), with "+" when A > B.
  std::string percentText;
  // The tuning marker's offset from the scale centre: (A - B)·75 / (|A| + |B|), -75..75.
  int markerOffset = 0;
};

// The sums over the sweep in `half` (0 or 1) of a double buffer of `halfLength` samples per
// half, around the sampling point `delay`. With r(k) = buffer[half·L + (L-1-k)], for
// j = 1 .. L/3 - 1: A takes r(delay + j), or loses r(delay + j - L) once delay + j reaches L;
// B takes r(delay - j), or loses r(delay - j + L) once delay - j is below 0. An index that
// still falls outside the buffer (a delay far beyond the sweep) counts as a zero sample.
Resonance resonanceOf(std::span<const std::int16_t> buffer, std::int32_t half, std::uint16_t halfLength,
                      std::int32_t delay);

}  // namespace quelin::monitor
