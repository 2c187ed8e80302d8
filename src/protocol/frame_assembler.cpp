/*
 * Collects serial bytes into frames. index_ is -1 while waiting for F0, 0..10 while gathering the
 * 7-bit bytes, and 11 when the next byte must be F7.
 */
#include "protocol/frame_assembler.h"

namespace quelin {

std::optional<FrameBytes> FrameAssembler::feed(std::uint8_t byte) {
  constexpr int kLastDataIndex = 10;
  constexpr int kChecksumIndex = 11;
  // Cleared on every call so that brokenFrame reports only the feed that broke a frame.
  brokenSize_ = 0;
  if (index_ < 0) {
    if (byte == kFrameStart) {
      index_ = 0;
      buffer_[0] = byte;
    }
    return std::nullopt;
  }
  if (index_ <= kLastDataIndex) {
    buffer_[static_cast<std::size_t>(++index_)] = byte;
    if (byte & 0x80) {
      // A byte with bit 7 set at index 5 gives a broken frame of 6 bytes.
      brokenSize_ = static_cast<std::size_t>(index_) + 1;
      index_ = kWaitingForStart;
    }
    return std::nullopt;
  }
  // index_ is 11: this byte must end the frame.
  static_assert(kChecksumIndex + 1 == kFrameSize - 1);
  buffer_[kFrameSize - 1] = byte;
  index_ = kWaitingForStart;
  if (byte != kFrameEnd) {
    brokenSize_ = kFrameSize;
    return std::nullopt;
  }
  return buffer_;
}

}  // namespace quelin
