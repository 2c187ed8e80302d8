// How long one redraw of the volume input view takes: the longest sweep (511 samples) drawn
// across the 256 x 256 view, and the resonance sums over the same half.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "monitor/resonance.h"
#include "monitor/volume_view.h"

namespace quelin {
namespace {

constexpr std::uint16_t kLongestSweep = 511;
constexpr std::int32_t kDelay = 11;

// A buffer whose second half holds one period of a full-scale sine.
std::array<std::int16_t, 2048> sineInSecondHalf() {
  std::array<std::int16_t, 2048> buffer{};
  for (std::size_t i = 0; i < kLongestSweep; ++i) {
    const double phase = 2.0 * 3.14159265358979 * static_cast<double>(i) / kLongestSweep;
    buffer[kLongestSweep + i] = static_cast<std::int16_t>(4000.0 * std::sin(phase));
  }
  return buffer;
}

void drawLongestSweep(benchmark::State& run) {
  const auto buffer = sineInSecondHalf();
  const std::span<const std::int16_t> sweep =
      std::span<const std::int16_t>(buffer).subspan(kLongestSweep, kLongestSweep);
  Canvas view(monitor::kVolumeViewSize, monitor::kVolumeViewSize);
  for (auto _ : run) {
    benchmark::DoNotOptimize(monitor::drawVolumeSweeps(view, {sweep, kDelay, 1024, 3072}));
    benchmark::DoNotOptimize(monitor::resonanceOf(buffer, 1, kLongestSweep, kDelay));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(drawLongestSweep);

}  // namespace
}  // namespace quelin
