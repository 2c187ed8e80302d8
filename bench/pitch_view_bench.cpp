// How fast the pitch view is painted and shown: the roll gets a column per received frame, so a
// column, a copy to the panel and a whole snapshot must each stay far below a frame's time.

#include <benchmark/benchmark.h>

#include <array>

#include "model/canvas.h"
#include "monitor/pitch_bitmap.h"
#include "monitor/pitch_column.h"
#include "monitor/pitch_snapshot.h"

namespace quelin::monitor {
namespace {

constexpr int kPanelWidth = 254;
constexpr int kPanelHeight = 256;

void paintOneColumn(benchmark::State& run) {
  PitchBitmap bitmap(kPanelWidth);
  PitchViewState view;
  int x = 0;
  for (auto _ : run) {
    paintPitchColumn(view, 60, 140, bitmap.column(x), bitmap.width());
    x = (x + 1) % kPanelWidth;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(paintOneColumn);

void rollCopyToPanel(benchmark::State& run) {
  PitchBitmap bitmap(kPanelWidth);
  Canvas panel(kPanelWidth, kPanelHeight);
  int last = 0;
  for (auto _ : run) {
    showPitchRoll(bitmap, last, panel);
    last = (last + 1) % kPanelWidth;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(rollCopyToPanel);

void snapshotDrawnAndShown(benchmark::State& run) {
  std::array<std::uint16_t, kSnapshotItems> items{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int low = static_cast<int>(i * 2 % 200);
    items[i] = static_cast<std::uint16_t>((low + 30) << 8 | low);
  }
  PitchBitmap bitmap(kPanelWidth);
  PitchViewState view;
  view.gridPeriod = 111;
  Canvas panel(kPanelWidth, kPanelHeight);
  for (auto _ : run) {
    drawSnapshotColumns(view, bitmap, items);
    showPitchBitmap(bitmap, panel);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(snapshotDrawnAndShown);

}  // namespace
}  // namespace quelin::monitor
