// The window's drawing steps as the main thread runs them, on a connected window: a whole
// Volume Input redraw, a pitch roll pass over a full column ring, and the table preview.

#include <benchmark/benchmark.h>

#include <cmath>

#include "form/pages/pages.h"
#include "form/pages/table_drawing.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

constexpr std::uint16_t kLongestSweep = 511;

// drawVolumeView on the longest sweep (511 samples, second half of the buffer): the sweeps
// across the 256 x 256 view, the ADC value, the resonance sums and the marker strip.
void volumeViewRedrawn(benchmark::State& run) {
  testing::FormHarness h;
  h.connect();
  h.port.answering = false;
  SampleDoubleBuffer& samples = h.state.samples;
  for (std::size_t i = 0; i < kLongestSweep; ++i) {
    const double phase = 2.0 * 3.14159265358979 * static_cast<double>(i) / kLongestSweep;
    samples.sampleBuffer[kLongestSweep + i].store(static_cast<std::int16_t>(4000.0 * std::sin(phase)));
  }
  samples.halfLength.store(kLongestSweep);
  h.state.drawnHalf = 1;
  h.state.reportedDelay.store(11);
  for (auto _ : run) {
    h.form->drawVolumeView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(volumeViewRedrawn)->Unit(benchmark::kMicrosecond);

// drawPitchRoll with the column ring full (255 columns pending, the most one pass can find):
// every column painted into the bitmap, then the rotated copy to the panel.
void drawPitchRollFullRing(benchmark::State& run) {
  testing::FormHarness h;
  h.connect();
  h.port.answering = false;
  h.state.activePage.store(page::kPitchStreaming);
  PitchColumnRing& ring = h.state.pitchColumns;
  h.form->drawPitchRoll();
  for (auto _ : run) {
    run.PauseTiming();
    for (std::uint32_t i = 0; i < PitchColumnRing::kSize - 1; ++i) {
      const std::uint32_t low = 40 + i % 100;
      ring.push(static_cast<std::uint16_t>((low + 20) << 8 | low));
    }
    run.ResumeTiming();
    h.form->drawPitchRoll();
    benchmark::ClobberMemory();
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()) * (PitchColumnRing::kSize - 1));
}
BENCHMARK(drawPitchRollFullRing)->Unit(benchmark::kMicrosecond);

void tablePreviewDrawn(benchmark::State& run) {
  TablePreview preview{};
  for (std::size_t i = 0; i < preview.size(); ++i) {
    preview[i] = static_cast<std::int32_t>(4000.0 * std::sin(static_cast<double>(i) / 20.0));
  }
  Canvas picture(kTablePictureSize, kTablePictureSize);
  for (auto _ : run) {
    drawTablePreview(picture, preview);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(tablePreviewDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelin
