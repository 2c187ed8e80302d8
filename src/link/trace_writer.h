#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/trace_queue.h"

namespace quelin {

// Turns the queue's records into the trace's text, oldest first. Records reach the queue a
// little out of their time order: a send is stamped as its write starts and recorded once the
// port has taken the frame (a serial line may take up to 20 ms), a received frame is stamped
// as it arrives and recorded once it has been handled, and meanwhile the other side may record
// its own. So a record is written only once it has settled: when everything stamped before it
// has surely been recorded.
class TraceWriter {
 public:
  // Longer than any write may take.
  static constexpr std::int64_t kSettleNanoseconds = 100'000'000;

  explicit TraceWriter(TraceQueue& queue) : queue_(queue) {}

  // Takes what the queue holds and returns the lines of the records stamped before
  // `settledBefore`, in time order; later ones wait for a later call.
  std::string takeSettled(std::int64_t settledBefore);
  // Every record left, then a line for records lost after the last one (at `now`).
  std::string takeAll(std::int64_t now);

 private:
  std::string linesBefore(std::int64_t settledBefore);

  TraceQueue& queue_;
  std::vector<TraceRecord> waiting_;
};

}  // namespace quelin
