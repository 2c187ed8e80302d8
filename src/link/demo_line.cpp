/*
 * Emulates a serial line to an in-process instrument. send() feeds a frame to the endpoint and
 * queues its answer bytes with due times. read() polls the instrument for streamed bytes and hands
 * out those that are due, or else sleeps until the next due byte, the poll interval, the deadline
 * or an interrupt. One mutex guards all of this state.
 */
#include "link/demo_line.h"

#include <algorithm>

namespace quelin {

namespace {
// How often the instrument gets the chance to stream while nothing else happens.
constexpr std::chrono::milliseconds kPollInterval{5};
}  // namespace

DemoLine::DemoLine(sim::ByteEndpoint endpoint) : endpoint_(std::move(endpoint)), lastPoll_(Clock::now()) {}

SendOutcome DemoLine::send(const FrameBytes& bytes) {
  const auto now = Clock::now();
  {
    std::lock_guard lock(mutex_);
    // The frame occupies the line after any earlier frame. Its 13 bytes take 13 byte times (about
    // 3.4 ms), counted from whichever is later: now or when the line frees.
    const auto arrived = std::max(now, lineFreeAt_) + kByteTime * static_cast<int>(bytes.size());
    lineFreeAt_ = arrived;
    queueLocked(endpoint_.feed(bytes.data(), bytes.size()), arrived);
  }
  changed_.notify_all();
  return SendOutcome::Taken;
}

void DemoLine::queueLocked(const std::vector<std::uint8_t>& bytes, Clock::time_point earliest) {
  for (std::uint8_t value : bytes) {
    // Each byte is due one byte time after the previously queued byte or after earliest, so
    // answers never overlap on the line.
    lastDue_ = std::max(lastDue_, earliest) + kByteTime;
    outgoing_.push_back({lastDue_, value});
  }
}

void DemoLine::pollInstrumentLocked(Clock::time_point now) {
  const auto elapsed = now - lastPoll_;
  lastPoll_ = now;
  queueLocked(endpoint_.poll(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed)), now);
}

std::size_t DemoLine::takeDueLocked(std::uint8_t* buffer, std::size_t capacity, Clock::time_point now) {
  std::size_t count = 0;
  while (count < capacity && !outgoing_.empty() && outgoing_.front().due <= now) {
    buffer[count++] = outgoing_.front().value;
    outgoing_.pop_front();
  }
  return count;
}

ByteSource::ReadResult DemoLine::read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto now = Clock::now();
    pollInstrumentLocked(now);
    if (const std::size_t count = takeDueLocked(buffer, capacity, now); count > 0) {
      return {ReadStatus::Data, count};
    }
    // The interrupt flag is cleared here, so one interrupt ends only one read.
    if (interrupted_ || now >= deadline) {
      interrupted_ = false;
      return {ReadStatus::Idle, 0};
    }
    auto wakeAt = std::min(deadline, now + kPollInterval);
    if (!outgoing_.empty()) {
      wakeAt = std::min(wakeAt, outgoing_.front().due);
    }
    changed_.wait_until(lock, wakeAt);
  }
}

void DemoLine::interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  changed_.notify_all();
}

}  // namespace quelin
