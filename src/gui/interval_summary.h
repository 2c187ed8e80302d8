#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quelin::gui {

// How a run of intervals (milliseconds) spread: their count, median, 99th percentile and largest.
struct IntervalSummary {
  std::size_t count = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double maxMs = 0.0;
};

// The median is the middle interval, or the mean of the two middle ones for an even count. The
// 99th percentile is taken by nearest rank: the smallest interval that at least 99% of the
// intervals do not exceed, so it is always one of the intervals measured. No intervals give a
// summary of zeros.
IntervalSummary summarizeIntervals(std::vector<double> intervalsMs);

// One line for a technician, e.g. "tick intervals: count 999, median 10.002 ms, p99 10.871 ms,
// max 12.004 ms". scripts/measure-gui.sh reads it.
std::string tickIntervalsText(const IntervalSummary& summary);

}  // namespace quelin::gui
