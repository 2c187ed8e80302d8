/*
 * Drains the queue into a waiting list, sorts it by timestamp and writes only the records stamped
 * before the cutoff. The rest wait for the next call.
 */
#include "link/trace_writer.h"

#include <algorithm>
#include <limits>

#include "link/trace_line.h"

namespace quelin {

std::string TraceWriter::linesBefore(std::int64_t settledBefore) {
  while (const std::optional<TraceRecord> record = queue_.pop()) {
    waiting_.push_back(*record);
  }
  // Stable: records of the same instant keep the order they were recorded in.
  std::stable_sort(waiting_.begin(), waiting_.end(),
                   [](const TraceRecord& a, const TraceRecord& b) { return a.nanoseconds < b.nanoseconds; });
  // The list is sorted, so the first record at or after the cutoff ends the settled part. With
  // cutoff 100 and stamps 40, 90 and 120, two lines are written and 120 waits.
  const auto settledEnd = std::find_if(waiting_.begin(), waiting_.end(), [settledBefore](const TraceRecord& record) {
    return record.nanoseconds >= settledBefore;
  });
  std::string text;
  for (auto record = waiting_.begin(); record != settledEnd; ++record) {
    text += traceLines(*record);
  }
  waiting_.erase(waiting_.begin(), settledEnd);
  return text;
}

std::string TraceWriter::takeSettled(std::int64_t settledBefore) {
  return linesBefore(settledBefore);
}

std::string TraceWriter::takeAll(std::int64_t now) {
  std::string text = linesBefore(std::numeric_limits<std::int64_t>::max());
  if (const std::uint32_t lost = queue_.takeLost(); lost > 0) {
    text += lostRecordsLine(now, lost);
  }
  return text;
}

}  // namespace quelin
