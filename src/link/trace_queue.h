#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "link/trace_record.h"

namespace quelin {

// The bounded queue between the threads that record frames (the main thread's sends, the
// receive side) and the trace's writer. Pushing never blocks, never allocates and takes no
// lock: each slot carries a sequence number that tells whether it is free for the push of a
// given turn or holds the record of that turn. A push that finds the queue full counts the
// record as lost; the next record pushed carries that count, so that the trace says where
// records went missing once there is room again. Any number of threads may push; one takes.
class TraceQueue {
 public:
  // `capacity` is rounded up to a power of two.
  explicit TraceQueue(std::size_t capacity);
  TraceQueue(const TraceQueue&) = delete;
  TraceQueue& operator=(const TraceQueue&) = delete;

  // False when the queue was full and the record was counted as lost.
  bool push(TraceRecord record);
  // The writer's side: the oldest record, if any.
  std::optional<TraceRecord> pop();
  // Records lost since the last record that could carry the count; the writer takes them at
  // the end, when no later record will.
  std::uint32_t takeLost() { return lost_.exchange(0, std::memory_order_relaxed); }

 private:
  struct Slot {
    std::atomic<std::size_t> turn{0};
    TraceRecord record;
  };

  std::size_t mask_;
  std::unique_ptr<Slot[]> slots_;
  std::atomic<std::size_t> pushPosition_{0};
  std::size_t popPosition_ = 0;  // the writer's only
  std::atomic<std::uint32_t> lost_{0};
};

}  // namespace quelin
