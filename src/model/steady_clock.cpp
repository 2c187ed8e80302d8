/*
 * Implements Clock over std::chrono::steady_clock, counting nanoseconds to match
 * performanceFrequency, and gives local time through localtime_r.
 */
#include "model/steady_clock.h"

#include <chrono>

namespace quelin {

std::int64_t SteadyClock::performanceCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::uint32_t SteadyClock::tickCountMs() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // Truncated to 32 bits, so the count wraps about every 49.7 days.
  return static_cast<std::uint32_t>(ms.count());
}

std::tm SteadyClock::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace quelin
