#include "gui/interval_summary.h"

#include <algorithm>
#include <cstdio>

namespace quelin::gui {

namespace {

constexpr std::size_t kPercent = 99;

// The k-th smallest interval (0-based), by partial sorting.
double nthSmallest(std::vector<double>& intervals, std::size_t k) {
  std::nth_element(intervals.begin(), intervals.begin() + static_cast<std::ptrdiff_t>(k), intervals.end());
  return intervals[k];
}

double medianOf(std::vector<double>& intervals) {
  const std::size_t middle = intervals.size() / 2;
  const double upper = nthSmallest(intervals, middle);
  if (intervals.size() % 2 == 1) {
    return upper;
  }
  // nth_element leaves the smaller intervals before the middle one.
  const double lower = *std::max_element(intervals.begin(), intervals.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2.0;
}

}  // namespace

IntervalSummary summarizeIntervals(std::vector<double> intervalsMs) {
  IntervalSummary summary;
  summary.count = intervalsMs.size();
  if (intervalsMs.empty()) {
    return summary;
  }
  summary.maxMs = *std::max_element(intervalsMs.begin(), intervalsMs.end());
  summary.medianMs = medianOf(intervalsMs);
  // The nearest rank, ceil(99% of the count), in whole numbers.
  const std::size_t rank = (kPercent * intervalsMs.size() + 99) / 100;
  summary.p99Ms = nthSmallest(intervalsMs, rank - 1);
  return summary;
}

std::string tickIntervalsText(const IntervalSummary& summary) {
  char text[160];
  std::snprintf(text, sizeof text, "tick intervals: count %zu, median %.3f ms, p99 %.3f ms, max %.3f ms", summary.count,
                summary.medianMs, summary.p99Ms, summary.maxMs);
  return text;
}

}  // namespace quelin::gui
