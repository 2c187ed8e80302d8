#pragma once

#include "protocol/frame.h"

namespace quelin {

enum class SendOutcome {
  Taken,     // the line or the MIDI service took the whole frame in time
  TimedOut,  // a serial line still had not taken it after the write limit
  Failed,    // the port refused it
};

// An open port as the sending side sees it. Implementations: the serial line, the MIDI pair,
// the in-process emulated instrument, and the recorders of the tests.
class FramePort {
 public:
  virtual ~FramePort() = default;
  // Hands one frame to the port, on the main thread. A serial port waits at most 20 ms.
  virtual SendOutcome send(const FrameBytes& bytes) = 0;
};

}  // namespace quelin
