#pragma once

#include <chrono>

namespace quelin {

// The instrument's serial line: 38400 baud, 8 data bits, no parity, one stop bit, so ten bit
// times per byte and 3840 bytes a second.
inline constexpr int kLineBytesPerSecond = 3840;
inline constexpr std::chrono::nanoseconds kLineByteTime{1'000'000'000 / kLineBytesPerSecond};

}  // namespace quelin
