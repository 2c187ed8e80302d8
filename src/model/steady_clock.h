#pragma once

#include "model/platform.h"

namespace quelin {

// The machine's monotonic clock in nanoseconds, and the local time.
class SteadyClock : public Clock {
 public:
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override { return 1'000'000'000; }
  std::uint32_t tickCountMs() override;
  std::tm localTime() override;
};

}  // namespace quelin
