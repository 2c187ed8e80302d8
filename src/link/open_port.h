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
  // Main thread: the device behind the port went away (unplugged, its program ended), so that
  // nothing more can pass until it is opened again. A serial line learns it from its reader,
  // which ends on a hung-up line; a MIDI pair asks the service whether the device is still listed.
  virtual bool deviceGone() { return false; }
};

}  // namespace quelin
