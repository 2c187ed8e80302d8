#pragma once

#include "link/frame_port.h"
#include "link/session_state.h"

namespace quelin {

// A port while it is open: the sending side (FramePort) and whatever delivers received frames
// to the receive callback (a reader thread or the MIDI service).
class OpenPort : public FramePort {
 public:
  virtual PortKind kind() const = 0;
  // Stops the receive side, waits until it can no longer touch the session record, then
  // releases the device.
  virtual void close() = 0;
};

}  // namespace quelin
