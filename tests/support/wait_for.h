#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace quelin::testing {

// Polls a condition that another thread makes true, for at most five seconds.
inline bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

}  // namespace quelin::testing
