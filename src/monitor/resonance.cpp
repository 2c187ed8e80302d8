/*
 * Sums the samples just after and just before the sampling point in one half of a double buffer.
 * Past either end of the sweep, it wraps into the same sweep with the sample negated. The balance
 * becomes a percentage text and a tuning-marker offset.
 */
#include "monitor/resonance.h"

#include <cstdlib>

#include "monitor/tuning_marker.h"

namespace quelin::monitor {

namespace {

constexpr std::int64_t kPercent = 100;

// r(k): the sweep in `half` read from its end, k = 0 being the last sample stored.
class SweepFromEnd {
 public:
  // base_ = half·L + L - 1 is the last sample of the half; for example, half 1 with L 200 gives
  // base 399, so r(0) reads buffer[399].
  SweepFromEnd(std::span<const std::int16_t> buffer, std::int64_t half, std::int64_t length)
      : buffer_(buffer), base_(half * length + length - 1) {}

  std::int64_t operator()(std::int64_t k) const {
    const std::int64_t index = base_ - k;
    // An index outside the span reads as 0 instead of being dereferenced.
    if (index < 0 || index >= static_cast<std::int64_t>(buffer_.size())) {
      return 0;
    }
    return buffer_[static_cast<std::size_t>(index)];
  }

 private:
  std::span<const std::int16_t> buffer_;
  std::int64_t base_;
};

}  // namespace

Resonance resonanceOf(std::span<const std::int16_t> buffer, std::int32_t half, std::uint16_t halfLength,
                      std::int32_t delay) {
  const std::int64_t length = halfLength;
  const std::int64_t at = delay;
  const SweepFromEnd r(buffer, half, length);
  Resonance result;
  // With L 9, j runs 1..2; with L below 6 there are no terms and both sums stay 0.
  for (std::int64_t j = 1; j < length / 3; ++j) {
    if (at + j >= length) {
      result.after -= r(at + j - length);
    } else {
      result.after += r(at + j);
    }
    if (at - j < 0) {
      result.before -= r(at - j + length);
    } else {
      result.before += r(at - j);
    }
  }
  // When both sums are 0, the divisor 1 yields "0 %" and offset 0.
  std::int64_t divisor = std::llabs(result.after) + std::llabs(result.before);
  if (divisor == 0) {
    divisor = 1;
  }
  const std::int64_t balance = result.after - result.before;
  // Division truncates toward zero: A 30, B 10 gives 2000/40 = "+50 %", and the marker gets
  // 1500/40 = 37.
  result.percentText = (balance > 0 ? "+" : "") + std::to_string(balance * kPercent / divisor) + " %";
  result.markerOffset = static_cast<int>(balance * kMarkerReach / divisor);
  return result;
}

}  // namespace quelin::monitor
