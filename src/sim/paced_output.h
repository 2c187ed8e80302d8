#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "protocol/line_rate.h"

namespace quelin::sim {

// Bytes waiting to go out on a line, optionally at the line's byte rate. Time is passed in, so
// the pacing is plain arithmetic that tests can drive.
class PacedOutput {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // 38400 baud with a start and a stop bit per byte.
  static constexpr std::uint32_t kSerialBytesPerSecond = kLineBytesPerSecond;
  // A reader that never reads must not make the queue grow without end; beyond this the line
  // overflows and new bytes are lost, as on a real line.
  static constexpr std::size_t kMaxQueued = 64 * 1024;

  // bytesPerSecond 0: no pacing, everything is due at once.
  explicit PacedOutput(std::uint32_t bytesPerSecond = 0) : bytesPerSecond_(bytesPerSecond) {}

  void push(const std::vector<std::uint8_t>& bytes, TimePoint now);
  // How many of the queued bytes may be written now.
  std::size_t due(TimePoint now) const;
  // The queued bytes, front first, as one contiguous block of at most `count` bytes.
  std::vector<std::uint8_t> front(std::size_t count) const;
  // The first `count` bytes went out.
  void consume(std::size_t count);
  // Time until the next byte is due; nothing when the queue is empty.
  std::optional<std::chrono::nanoseconds> waitFor(TimePoint now) const;

  std::size_t size() const { return queue_.size(); }
  bool empty() const { return queue_.empty(); }
  std::uint64_t overflowed() const { return overflowed_; }

 private:
  TimePoint dueTime(std::uint64_t byteIndex) const;

  std::uint32_t bytesPerSecond_;
  std::deque<std::uint8_t> queue_;
  TimePoint paceStart_{};
  std::uint64_t sentSinceStart_ = 0;
  std::uint64_t overflowed_ = 0;
};

}  // namespace quelin::sim
