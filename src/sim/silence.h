#pragma once

#include <algorithm>
#include <chrono>

namespace quelin::sim {

// A stretch in which the instrument hears and answers nothing: it is starting again after a
// restart, or it hung. Time passes only as the instrument is told it passed (Instrument::poll),
// so a test can step through the silence exactly.
class Silence {
 public:
  // Silence for `length` from now; 0 ends any silence.
  void start(std::chrono::nanoseconds length) {
    left_ = std::max(length, std::chrono::nanoseconds::zero());
    forGood_ = false;
  }
  // Silence that no time ends.
  void startForGood() { forGood_ = true; }
  void pass(std::chrono::nanoseconds elapsed) { left_ = std::max(left_ - elapsed, std::chrono::nanoseconds::zero()); }

  bool active() const { return forGood_ || left_ > std::chrono::nanoseconds::zero(); }

 private:
  std::chrono::nanoseconds left_{0};
  bool forGood_ = false;
};

}  // namespace quelin::sim
