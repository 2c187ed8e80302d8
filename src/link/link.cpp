#include "link/link.h"

namespace quelin {

void Link::send(const Frame& frame) {
  if (!isOpen()) {
    return;
  }
  const SendOutcome outcome = port_->send(encodeFrame(frame));
  // A MIDI send the service accepted counts as delivered, like a serial write that completed
  // in time; otherwise the status panels would report every MIDI send as a lost port.
  writeTimedOut.store(outcome == SendOutcome::Taken ? 0 : 1);
}

}  // namespace quelin
