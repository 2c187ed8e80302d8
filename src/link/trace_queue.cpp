#include "link/trace_queue.h"

#include <bit>

namespace quelin {

TraceQueue::TraceQueue(std::size_t capacity)
    : mask_(std::bit_ceil(capacity < 2 ? std::size_t{2} : capacity) - 1), slots_(new Slot[mask_ + 1]) {
  for (std::size_t i = 0; i <= mask_; ++i) {
    slots_[i].turn.store(i, std::memory_order_relaxed);
  }
}

bool TraceQueue::push(TraceRecord record) {
  std::size_t position = pushPosition_.load(std::memory_order_relaxed);
  Slot* slot = nullptr;
  for (;;) {
    slot = &slots_[position & mask_];
    const std::size_t turn = slot->turn.load(std::memory_order_acquire);
    const auto lead = static_cast<std::ptrdiff_t>(turn - position);
    if (lead == 0) {
      // The slot is free for this position: claim it, unless another thread just did.
      if (pushPosition_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
        break;
      }
    } else if (lead < 0) {
      // The slot still holds the record of the previous round: the queue is full.
      lost_.fetch_add(1, std::memory_order_relaxed);
      return false;
    } else {
      position = pushPosition_.load(std::memory_order_relaxed);
    }
  }
  if (lost_.load(std::memory_order_relaxed) != 0) {
    record.lostBefore = takeLost();
  }
  slot->record = record;
  slot->turn.store(position + 1, std::memory_order_release);
  return true;
}

std::optional<TraceRecord> TraceQueue::pop() {
  Slot& slot = slots_[popPosition_ & mask_];
  if (slot.turn.load(std::memory_order_acquire) != popPosition_ + 1) {
    return std::nullopt;
  }
  const TraceRecord record = slot.record;
  // Free for the push one round later.
  slot.turn.store(popPosition_ + mask_ + 1, std::memory_order_release);
  ++popPosition_;
  return record;
}

}  // namespace quelin
