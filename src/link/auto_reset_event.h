#pragma once

#include <atomic>

namespace quelin {

// An event that wakes one waiter and resets itself. Setting it never blocks, so the receive
// side may signal it from the MIDI service's thread; signals that arrive while nobody waits
// merge into one wake-up.
class AutoResetEvent {
 public:
  void set() {
    signaled_.store(true, std::memory_order_release);
    signaled_.notify_one();
  }

  void wait() {
    while (!signaled_.exchange(false, std::memory_order_acquire)) {
      signaled_.wait(false, std::memory_order_acquire);
    }
  }

  bool isSet() const { return signaled_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> signaled_{false};
};

}  // namespace quelin
