#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "protocol/frame.h"
#include "protocol/frame_assembler.h"

namespace quelin::sim {

// What crossed the line, counted at the instrument's end: bytes and whole frames each way, and
// the program's turns. A turn is what the program sends back to back (a request, a block, a run
// of voice words) and what the instrument sends until the next turn begins; since the program
// sends at most once per 10 ms tick, a new turn begins with a byte that comes after the line from
// the program was idle for kTurnGap and the instrument has sent something since the program's
// last byte (frames that nothing answers, a block or pings into a silence, stay in one turn).
// Time is passed in, so tests can drive it.
class TrafficStats {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::microseconds kTurnGap{2000};

  struct Turn {
    TimePoint start;  // its first byte from the program
    TimePoint end;    // the last byte either way before the next turn
    std::uint64_t framesIn = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t framesOut = 0;
    std::uint64_t bytesOut = 0;
    std::optional<Frame> request;  // its first whole, valid frame from the program
  };

  // Bytes from the program that reached the instrument at `at`.
  void received(const std::uint8_t* data, std::size_t count, TimePoint at);
  // Bytes the instrument put on the line at `at`.
  void sent(const std::uint8_t* data, std::size_t count, TimePoint at);

  const std::vector<Turn>& turns() const { return turns_; }
  std::uint64_t framesIn() const { return framesIn_; }
  std::uint64_t bytesIn() const { return bytesIn_; }
  std::uint64_t framesOut() const { return framesOut_; }
  std::uint64_t bytesOut() const { return bytesOut_; }

  // The totals, then one line per turn; times in microseconds from the first byte received.
  void write(std::ostream& out) const;

 private:
  Turn& turnFor(TimePoint at);

  std::vector<Turn> turns_;
  std::optional<TimePoint> lastIn_;
  bool sentSinceLastIn_ = false;
  FrameAssembler inFrames_;
  FrameAssembler outFrames_;
  std::uint64_t framesIn_ = 0;
  std::uint64_t bytesIn_ = 0;
  std::uint64_t framesOut_ = 0;
  std::uint64_t bytesOut_ = 0;
};

}  // namespace quelin::sim
