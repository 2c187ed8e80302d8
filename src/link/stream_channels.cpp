/*
 * Holds the writer's side of the stream channels. Each method stores its values relaxed, then
 * advances the shared position or fill, then bumps its arrival count.
 */
#include "link/stream_channels.h"

namespace quelin {

bool SampleDoubleBuffer::store(std::uint16_t value) {
  std::uint16_t position = sampleWritePos.load();
  // With halfLength 128 and writing from position 0, the 128th sample marks half 0 ready; the
  // 256th marks half 1 and wraps the position back to 0.
  sampleBuffer[position % kSize].store(static_cast<std::int16_t>(value), std::memory_order_relaxed);
  stored_.fetch_add(1, std::memory_order_relaxed);
  ++position;
  sampleWritePos.store(position);
  const std::uint16_t length = halfLength.load();
  bool completed = false;
  if (position >= length) {
    readyHalf.store(0);
    completed = true;
  }
  if (position >= 2 * length) {
    readyHalf.store(1);
    sampleWritePos.store(0);
    completed = true;
  }
  return completed;
}

void PitchColumnRing::push(std::uint16_t value) {
  constexpr std::int32_t kMask = static_cast<std::int32_t>(kSize) - 1;
  const std::int32_t position = pitchColumnWritePos.load() & kMask;
  pitchColumnRing[static_cast<std::size_t>(position)].store(value, std::memory_order_relaxed);
  // The position is masked on both read and write, so a push at 255 is followed by one at 0, over
  // the oldest column.
  pitchColumnWritePos.store((position + 1) & kMask);
  pushed_.fetch_add(1, std::memory_order_relaxed);
}

bool TableBuffer::append(const std::array<std::uint16_t, 4>& values) {
  const std::int32_t fill = tableFill.load();
  // A fill of 4092 still fits and reaches 4096 exactly; 4093 is refused. The fill is stored only
  // after the values it covers.
  if (fill < 0 || fill + static_cast<std::int32_t>(values.size()) > static_cast<std::int32_t>(kSize)) {
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    tableBuffer[static_cast<std::size_t>(fill) + i].store(static_cast<std::int16_t>(values[i]),
                                                          std::memory_order_relaxed);
  }
  appended_.fetch_add(1, std::memory_order_relaxed);
  tableFill.store(fill + static_cast<std::int32_t>(values.size()));
  return true;
}

}  // namespace quelin
