/*
 * Turns reply frames into text and numbers. frameBytesText lays out the four halves low byte
 * first. readClock takes word1 as the reference count and halves its ratio to Data3 and to Data4.
 */
#include "protocol/replies.h"

namespace quelin {

namespace {
// Stands in for a divider of 0.
constexpr std::int32_t kDividerForZero = 0x7FFF7FFF;
}  // namespace

std::string frameBytesText(const Frame& frame) {
  std::string text;
  for (std::int32_t half : {frame.data1(), frame.data2(), frame.data3(), frame.data4()}) {
    // Bytes are pushed one at a time, so zero bytes stay in the string.
    text.push_back(static_cast<char>(half & 0xFF));
    text.push_back(static_cast<char>((half >> 8) & 0xFF));
  }
  return text;
}

float refClockFrom(const Frame& frame) {
  return static_cast<float>(frame.word1);
}

float halfRate(float refClock, std::int32_t divider) {
  // A reference count of 1000 with divider 10 gives 1000 / 10 * 0.5 = 50.
  return refClock / static_cast<float>(divider == 0 ? kDividerForZero : divider) * 0.5f;
}

ClockReading readClock(const Frame& frame) {
  ClockReading reading;
  reading.refClock = refClockFrom(frame);
  reading.beatOffset = halfRate(reading.refClock, frame.data3());
  reading.secondFrequency = halfRate(reading.refClock, frame.data4());
  return reading;
}

}  // namespace quelin
