/*
 * Queues outgoing bytes up to a cap and releases them no faster than the byte rate, counting each
 * byte from the start of the current burst. push() starts a new burst when the line has gone idle.
 * due() and waitFor() tell the caller how many bytes may go now and when the next is due. After
 * the caller writes bytes taken from front(), consume() removes them and advances the burst count.
 */
#include "sim/paced_output.h"

#include <algorithm>

namespace quelin::sim {

namespace {
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
}

PacedOutput::TimePoint PacedOutput::dueTime(std::uint64_t byteIndex) const {
  // From the start of the current burst, so that rounding never accumulates.
  const auto nanos = static_cast<std::int64_t>(byteIndex * kNanosPerSecond / bytesPerSecond_);
  return paceStart_ + std::chrono::nanoseconds(nanos);
}

void PacedOutput::push(const std::vector<std::uint8_t>& bytes, TimePoint now) {
  // Restarts only when the queue is empty and the next byte's time has passed. Without this, bytes
  // pushed after a pause would all be due at once, because the burst's clock kept running.
  if (bytesPerSecond_ != 0 && queue_.empty() && dueTime(sentSinceStart_) < now) {
    // The line was idle: a new burst starts now.
    paceStart_ = now;
    sentSinceStart_ = 0;
  }
  // The min keeps the subtraction from wrapping if the queue were ever larger than the cap.
  const std::size_t room = kMaxQueued - std::min(kMaxQueued, queue_.size());
  const std::size_t taken = std::min(room, bytes.size());
  queue_.insert(queue_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
  // Bytes beyond the room are dropped and only counted.
  overflowed_ += bytes.size() - taken;
}

std::size_t PacedOutput::due(TimePoint now) const {
  if (bytesPerSecond_ == 0) {
    return queue_.size();
  }
  if (now < paceStart_) {
    return 0;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - paceStart_).count();
  // Byte k may go at k / rate seconds after the burst started, so byte 0 goes at once.
  const auto allowed = static_cast<std::uint64_t>(elapsed) * bytesPerSecond_ / kNanosPerSecond + 1;
  const std::uint64_t dueNow = allowed > sentSinceStart_ ? allowed - sentSinceStart_ : 0;
  return static_cast<std::size_t>(std::min<std::uint64_t>(dueNow, queue_.size()));
}

std::vector<std::uint8_t> PacedOutput::front(std::size_t count) const {
  const auto n = static_cast<std::ptrdiff_t>(std::min(count, queue_.size()));
  return {queue_.begin(), queue_.begin() + n};
}

void PacedOutput::consume(std::size_t count) {
  count = std::min(count, queue_.size());
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
  // Advances the count that due() and dueTime() measure against.
  sentSinceStart_ += count;
}

std::optional<std::chrono::nanoseconds> PacedOutput::waitFor(TimePoint now) const {
  if (queue_.empty()) {
    return std::nullopt;
  }
  if (bytesPerSecond_ == 0) {
    return std::chrono::nanoseconds::zero();
  }
  // This time is already past when the caller is late, and then the wait is zero.
  const TimePoint next = dueTime(sentSinceStart_);
  return next <= now ? std::chrono::nanoseconds::zero()
                     : std::chrono::duration_cast<std::chrono::nanoseconds>(next - now);
}

}  // namespace quelin::sim
