#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "link/byte_line.h"
#include "sim/byte_endpoint.h"

namespace quelin {

// The built-in emulated instrument at the end of a virtual serial line. Frames go to the
// emulator at once; its answers come back as bytes through the same reader and frame
// assembler as a real serial line's, paced at the line rate (38400 baud, 8N1: 3840 bytes a
// second), so that it behaves like a real instrument on a real line.
class DemoLine : public ByteLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds kByteTime{1'000'000'000 / 3840};

  explicit DemoLine(sim::ByteEndpoint endpoint = sim::ByteEndpoint{});

  // Main thread: the frame crosses the line (13 byte times) before the instrument answers.
  SendOutcome send(const FrameBytes& bytes) override;

  // Reader thread: the answer bytes whose time has come, and the instrument's streams.
  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
  void interrupt() override;

 private:
  struct TimedByte {
    Clock::time_point due;
    std::uint8_t value;
  };

  void queueLocked(const std::vector<std::uint8_t>& bytes, Clock::time_point earliest);
  void pollInstrumentLocked(Clock::time_point now);
  std::size_t takeDueLocked(std::uint8_t* buffer, std::size_t capacity, Clock::time_point now);

  std::mutex mutex_;
  std::condition_variable changed_;
  sim::ByteEndpoint endpoint_;
  std::deque<TimedByte> outgoing_;
  Clock::time_point lineFreeAt_{};
  Clock::time_point lastDue_{};
  Clock::time_point lastPoll_;
  bool interrupted_ = false;
};

}  // namespace quelin
