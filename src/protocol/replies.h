#pragma once

#include <cstdint>
#include <string>

#include "protocol/frame.h"

namespace quelin {

// Decoders of the instrument's replies: numbers out of the halves of a reply frame.

// The eight bytes of a reply, Data1 low byte first, zero bytes included.
std::string frameBytesText(const Frame& frame);

struct ClockReading {
  float refClock = 0;         // the reference clock count
  float beatOffset = 0;       // reference oscillator frequency in Hz
  float secondFrequency = 0;  // the second clock frequency in Hz
};
// A divider of 0 is replaced by 0x7FFF7FFF so that nothing divides by zero.
ClockReading readClock(const Frame& frame);
float refClockFrom(const Frame& frame);
float halfRate(float refClock, std::int32_t divider);

}  // namespace quelin
