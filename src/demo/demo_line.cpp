#include "demo/demo_line.h"

#include <algorithm>
#include <thread>

namespace quelin {

namespace {
// How often the instrument gets the chance to stream while nothing else happens.
constexpr std::chrono::milliseconds kPollInterval{5};
}  // namespace

DemoLine::DemoLine(quelin::Clock& clock, sim::ByteEndpoint endpoint)
    : clock_(clock), endpoint_(std::move(endpoint)), lastPoll_(now()) {}

DemoLine::Time DemoLine::now() const {
  const std::int64_t frequency = clock_.performanceFrequency();
  if (frequency <= 0) {
    return Time{0};
  }
  const auto counter = static_cast<long double>(clock_.performanceCounter());
  return Time{static_cast<std::int64_t>(counter * 1e9L / static_cast<long double>(frequency))};
}

// Like a serial write that waits for its completion, the send returns once the frame has
// crossed the line. The instrument's answers to frames sent back to back in one tick (voice
// words, a block) therefore arrive while the tick is still sending, as on the instrument's own
// line, and only the answer to the last frame reaches the next tick.
SendOutcome DemoLine::send(const FrameBytes& bytes) {
  const Time sentAt = now();
  Time arrived{};
  {
    std::lock_guard lock(mutex_);
    arrived = std::max(sentAt, lineFreeAt_) + kLineByteTime * static_cast<int>(bytes.size());
    lineFreeAt_ = arrived;
    queueLocked(endpoint_.feed(bytes.data(), bytes.size()), arrived);
  }
  changed_.notify_all();
  std::this_thread::sleep_for(arrived - sentAt);
  return SendOutcome::Taken;
}

void DemoLine::queueLocked(const std::vector<std::uint8_t>& bytes, Time earliest) {
  for (std::uint8_t value : bytes) {
    lastDue_ = std::max(lastDue_, earliest) + kLineByteTime;
    outgoing_.push_back({lastDue_, value});
  }
}

void DemoLine::pollInstrumentLocked(Time at) {
  const Time elapsed = at - lastPoll_;
  lastPoll_ = at;
  queueLocked(endpoint_.poll(elapsed), at);
}

std::size_t DemoLine::takeDueLocked(std::uint8_t* buffer, std::size_t capacity, Time at) {
  std::size_t count = 0;
  while (count < capacity && !outgoing_.empty() && outgoing_.front().due <= at) {
    buffer[count++] = outgoing_.front().value;
    outgoing_.pop_front();
  }
  return count;
}

ByteSource::ReadResult DemoLine::read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) {
  // The wait itself is bounded in real time too, so a clock that stands still cannot hold
  // the reader past its time-out.
  const auto realDeadline = std::chrono::steady_clock::now() + timeout;
  const Time deadline = now() + timeout;
  std::unique_lock lock(mutex_);
  for (;;) {
    const Time current = now();
    pollInstrumentLocked(current);
    if (const std::size_t count = takeDueLocked(buffer, capacity, current); count > 0) {
      return {ReadStatus::Data, count};
    }
    if (interrupted_ || current >= deadline || std::chrono::steady_clock::now() >= realDeadline) {
      interrupted_ = false;
      return {ReadStatus::Idle, 0};
    }
    Time wakeAt = std::min(deadline, current + kPollInterval);
    if (!outgoing_.empty()) {
      wakeAt = std::min(wakeAt, outgoing_.front().due);
    }
    changed_.wait_for(lock, std::max(Time{0}, wakeAt - current));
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
