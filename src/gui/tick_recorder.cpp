#include "gui/tick_recorder.h"

namespace quelin::gui {

TickRecorder::TickRecorder(std::size_t capacity) {
  ticks_.reserve(capacity);
}

void TickRecorder::record(Clock::time_point tick) noexcept {
  if (recording_ && ticks_.size() < ticks_.capacity()) {
    ticks_.push_back(tick);
  }
}

std::vector<double> TickRecorder::intervalsMs() const {
  std::vector<double> intervals;
  for (std::size_t i = 1; i < ticks_.size(); ++i) {
    intervals.push_back(std::chrono::duration<double, std::milli>(ticks_[i] - ticks_[i - 1]).count());
  }
  return intervals;
}

// A timer runs late rather than early, and never catches up with a burst; twice the nominal
// count is ample.
std::size_t TickRecorder::capacityFor(int seconds, int intervalMs) {
  constexpr std::size_t kMargin = 16;
  return 2 * static_cast<std::size_t>(seconds) * 1000 / static_cast<std::size_t>(intervalMs) + kMargin;
}

}  // namespace quelin::gui
