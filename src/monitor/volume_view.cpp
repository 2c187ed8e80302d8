#include "monitor/volume_view.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quelin::monitor {

namespace {

constexpr Color kBandOutside = colors::kBlack;
constexpr Color kBandBetweenMarks{32, 32, 64};
constexpr Color kSamplingAboveLowMark{64, 64, 64};
constexpr Color kSamplingBelowLowMark{64, 64, 0};
constexpr Color kBarOddSample{0, 47, 0};
constexpr Color kBarEvenSample{0, 79, 0};
constexpr Color kSamplingBarAndPoints = colors::kLime;
// The last row the column segments aim at; as a segment end it is itself left unpainted.
constexpr int kBottomRow = kVolumeViewSize - 1;
// No colour: a row the column segments leave as it was (every real colour is opaque).
constexpr std::uint32_t kUnpainted = 0;

using ColumnRows = std::array<std::uint32_t, kVolumeViewSize>;

// The rows a pen stroke from row `from` to row `to` covers: `to` itself is excluded, in either
// direction, as on the original canvas. Clipped to [0, limit).
struct RowRun {
  int first = 0;
  int last = -1;  // inclusive; empty when below first
};

RowRun strokeRows(int from, int to, int limit) {
  if (from == to) {
    return {};
  }
  RowRun run = from < to ? RowRun{from, to - 1} : RowRun{to + 1, from};
  run.first = std::max(run.first, 0);
  run.last = std::min(run.last, limit - 1);
  return run;
}

int rowOfMark(std::uint16_t mark) {
  return kVolumeZeroRow - static_cast<int>(mark) / kVolumeRowStep;
}

// The background of one column, as the pen draws it: from row 0 to the upper mark, on to the
// lower mark, on to the bottom. Marks the wrong way round make the strokes overlap; the later
// stroke wins, as it did on screen.
ColumnRows columnBands(const VolumeSweep& sweep, Color above, Color between, Color below) {
  ColumnRows rows;
  rows.fill(kUnpainted);
  const int highRow = rowOfMark(sweep.levelMarkHigh);
  const int lowRow = rowOfMark(sweep.levelMarkLow);
  const struct {
    int from;
    int to;
    Color color;
  } strokes[] = {{0, highRow, above}, {highRow, lowRow, between}, {lowRow, kBottomRow, below}};
  for (const auto& stroke : strokes) {
    const RowRun run = strokeRows(stroke.from, stroke.to, kVolumeViewSize);
    for (int y = run.first; y <= run.last; ++y) {
      rows[static_cast<std::size_t>(y)] = stroke.color.argb();
    }
  }
  return rows;
}

// Which sample a column shows: column x belongs to sweep k = t / L at sample i = t mod L, with
// t = x - delay - 1 + L; sweeps start left of column 256 only.
struct ColumnSample {
  bool drawn = false;
  bool mirrored = false;
  std::size_t index = 0;
};

ColumnSample sampleAtColumn(int x, std::int64_t delay, std::int64_t length) {
  const std::int64_t t = x - delay - 1 + length;
  if (t < 0) {
    return {};
  }
  const std::int64_t sweepIndex = t / length;
  const std::int64_t sweepStart = 1 - length + sweepIndex * length;
  if (sweepStart >= kVolumeViewSize) {
    return {};
  }
  return {true, sweepIndex % 2 == 1, static_cast<std::size_t>(t % length)};
}

int rowOfSample(std::int16_t sample, bool mirrored) {
  const int offset = sample / kVolumeRowStep;  // truncates toward zero
  return mirrored ? kVolumeZeroRow + offset : kVolumeZeroRow - offset;
}

// What each column shows besides the bands: whether it samples, its bar (rows barFirst ..
// barLast, empty when barFirst > barLast) and its sample point.
struct ColumnPlan {
  int firstColumn = kVolumeViewSize;
  int lastColumn = -1;
  std::array<std::uint32_t, kVolumeViewSize> sampling{};  // 1 for a sampling column
  std::array<std::int32_t, kVolumeViewSize> barFirst{};
  std::array<std::int32_t, kVolumeViewSize> barLast{};
  std::array<std::uint32_t, kVolumeViewSize> barColor{};
  std::array<std::int32_t, kVolumeViewSize> pointRow{};
};

ColumnPlan planColumns(const VolumeSweep& sweep, int columns) {
  const auto length = static_cast<std::int64_t>(sweep.samples.size());
  ColumnPlan plan;
  for (int x = 0; x < columns; ++x) {
    const ColumnSample column = length == 0 ? ColumnSample{true, false, 0} : sampleAtColumn(x, sweep.delay, length);
    if (!column.drawn) {
      continue;
    }
    plan.firstColumn = std::min(plan.firstColumn, x);
    plan.lastColumn = x;
    const auto at = static_cast<std::size_t>(x);
    if (length == 0) {
      plan.barFirst[at] = 0;
      plan.barLast[at] = -1;
      plan.pointRow[at] = -1;
      continue;
    }
    const bool sampling =
        !column.mirrored && static_cast<std::int64_t>(column.index) == length - 1 - std::int64_t{sweep.delay};
    const int y = rowOfSample(sweep.samples[column.index], column.mirrored);
    const RowRun bar = strokeRows(kVolumeZeroRow, y, kVolumeViewSize);
    plan.sampling[at] = sampling ? 1 : 0;
    plan.barFirst[at] = bar.first;
    plan.barLast[at] = bar.last;
    plan.barColor[at] =
        (sampling ? kSamplingBarAndPoints : (column.index % 2 == 1 ? kBarOddSample : kBarEvenSample)).argb();
    plan.pointRow[at] = y;
  }
  return plan;
}

// One pass over the rows, left to right: per pixel the band, then the bar, then the point, as
// the column strokes would leave them.
void paintRows(Canvas& view, const ColumnPlan& plan, const ColumnRows& plain, const ColumnRows& lit, int rows) {
  constexpr std::uint32_t kPoint = kSamplingBarAndPoints.argb();
  const int first = plan.firstColumn;
  const int count = plan.lastColumn - first + 1;
  const std::uint32_t* const sampling = plan.sampling.data() + first;
  const std::int32_t* const barFirst = plan.barFirst.data() + first;
  const std::int32_t* const barLast = plan.barLast.data() + first;
  const std::uint32_t* const barColor = plan.barColor.data() + first;
  const std::int32_t* const pointRow = plan.pointRow.data() + first;
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t plainColor = plain[static_cast<std::size_t>(y)];
    const std::uint32_t litColor = lit[static_cast<std::size_t>(y)];
    std::uint32_t* row = view.rowData(y) + first;
    for (int i = 0; i < count; ++i) {
      std::uint32_t color = row[i];
      const std::uint32_t band = sampling[i] != 0 ? litColor : plainColor;
      color = band != kUnpainted ? band : color;
      color = ((y >= barFirst[i]) & (y <= barLast[i])) ? barColor[i] : color;
      color = y == pointRow[i] ? kPoint : color;
      row[i] = color;
    }
  }
}

}  // namespace

std::optional<std::int16_t> drawVolumeSweeps(Canvas& view, const VolumeSweep& sweep) {
  // The box is 256 x 256: what lies beyond falls off it.
  const int columns = std::min(view.width(), kVolumeViewSize);
  const int rows = std::min(view.height(), kVolumeViewSize);
  const ColumnPlan plan = planColumns(sweep, columns);
  if (rows > 0 && plan.lastColumn >= 0) {
    const ColumnRows plain = columnBands(sweep, kBandOutside, kBandBetweenMarks, kBandOutside);
    const ColumnRows lit = columnBands(sweep, kSamplingAboveLowMark, kSamplingAboveLowMark, kSamplingBelowLowMark);
    paintRows(view, plan, plain, lit, rows);
    view.touch();
  }

  const auto length = static_cast<std::int64_t>(sweep.samples.size());
  if (sweep.delay < 0 || sweep.delay >= length) {
    return std::nullopt;
  }
  return sweep.samples[static_cast<std::size_t>(length - 1 - sweep.delay)];
}

}  // namespace quelin::monitor
