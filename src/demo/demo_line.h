#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "link/byte_line.h"
#include "model/platform.h"
#include "protocol/line_rate.h"
#include "sim/byte_endpoint.h"

namespace quelin {

// The built-in emulated instrument at the end of a virtual serial line. Frames go to the
// emulator at once; its answers come back as bytes through the same reader and frame
// assembler as a real serial line's, paced at the line rate (38400 baud, 8N1: 3840 bytes a
// second), so that it behaves like a real instrument on a real line. Time is the injected
// clock's; waits are bounded by it, so a clock that stands still delivers nothing.
class DemoLine : public ByteLine {
 public:
  using Time = std::chrono::nanoseconds;  // since the clock's start

  explicit DemoLine(quelin::Clock& clock, sim::ByteEndpoint endpoint = sim::ByteEndpoint{});

  // Main thread: the frame crosses the line (13 byte times) before the instrument answers.
  SendOutcome send(const FrameBytes& bytes) override;

  // Reader thread: the answer bytes whose time has come, and the instrument's streams.
  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
  void interrupt() override;

 private:
  struct TimedByte {
    Time due;
    std::uint8_t value;
  };

  Time now() const;
  void queueLocked(const std::vector<std::uint8_t>& bytes, Time earliest);
  void pollInstrumentLocked(Time at);
  std::size_t takeDueLocked(std::uint8_t* buffer, std::size_t capacity, Time at);

  quelin::Clock& clock_;
  std::mutex mutex_;
  std::condition_variable changed_;
  sim::ByteEndpoint endpoint_;
  std::deque<TimedByte> outgoing_;
  Time lineFreeAt_{};
  Time lastDue_{};
  Time lastPoll_;
  bool interrupted_ = false;
};

}  // namespace quelin
