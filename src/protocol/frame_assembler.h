#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "protocol/frame.h"

namespace quelin {

// Builds 13-byte frames from a serial byte stream. It waits for F0, then takes eleven bytes
// with bit 7 clear and an F7. A byte that breaks a frame is never taken as the start of the
// next one, not even F0: after a broken frame the assembler waits for a fresh F0. Partial
// frames survive any pause in the stream.
class FrameAssembler {
 public:
  // Feeds one byte; returns the frame it completes, if any. Completed frames are not checked
  // here: decodeFrame() does that.
  std::optional<FrameBytes> feed(std::uint8_t byte);
  bool idle() const { return index_ < 0; }
  // Bytes still to come before the frame under way is complete; 0 between frames.
  std::size_t missing() const { return idle() ? 0 : kFrameSize - 1 - static_cast<std::size_t>(index_); }
  // After a feed() that broke a frame: the bytes the frame had gathered, the breaking byte
  // last. Empty after any other feed().
  std::span<const std::uint8_t> brokenFrame() const { return {buffer_.data(), brokenSize_}; }

 private:
  static constexpr int kWaitingForStart = -1;
  FrameBytes buffer_{};
  int index_ = kWaitingForStart;  // index of the last byte stored
  std::size_t brokenSize_ = 0;
};

}  // namespace quelin
