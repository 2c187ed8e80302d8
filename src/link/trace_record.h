#pragma once

#include <cstdint>

#include "protocol/frame.h"

namespace quelin {

enum class TraceDirection : std::uint8_t { Sent, Received };

// What became of a traced frame. A received frame is noted where the receive side refused or
// dropped it; a sent one where the port did not take it.
enum class FrameNote : std::uint8_t {
  None,
  InputOff,      // received while input was disabled, not looked at
  Refused,       // start byte, end byte or checksum wrong (the trace line tells which)
  Broken,        // the serial line broke the frame off, or a MIDI message under 13 bytes
  MailboxFull,   // a reply that came while the last one was still being handled
  SweepRefused,  // a volume sweep header whose delay check byte disagrees
  TableFull,     // table samples beyond the table buffer's 4096 values
  TimedOut,      // the serial line did not take the frame in time
  Failed,        // the port refused the frame
};

// One frame as the receive side or a send hands it to the trace: small and of fixed size, so
// that recording it is a copy into a queue slot.
struct TraceRecord {
  std::int64_t nanoseconds = 0;  // since the trace was opened
  std::uint32_t lostBefore = 0;  // records lost to a full queue just before this one
  TraceDirection direction = TraceDirection::Sent;
  FrameNote note = FrameNote::None;
  std::uint8_t size = 0;  // bytes valid in `bytes`: 13, or fewer for a broken frame
  FrameBytes bytes{};
};

}  // namespace quelin
