#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace quelin::gui {

// The times of the window's timer ticks while a measurement runs. Recording a tick only stores
// its time in room set aside beforehand: no allocation, no lock, no output, so that the
// measurement does not stretch the ticks it measures. A tick that finds the room full is not
// recorded.
class TickRecorder {
 public:
  using Clock = std::chrono::steady_clock;

  // Room for this many ticks.
  explicit TickRecorder(std::size_t capacity);

  void start() { recording_ = true; }
  void stop() { recording_ = false; }
  void record(Clock::time_point tick) noexcept;

  // The intervals between consecutive recorded ticks, in milliseconds.
  std::vector<double> intervalsMs() const;

  // Room for the ticks of `seconds` of a timer of `intervalMs`, with a margin.
  static std::size_t capacityFor(int seconds, int intervalMs);

 private:
  std::vector<Clock::time_point> ticks_;
  bool recording_ = false;
};

}  // namespace quelin::gui
