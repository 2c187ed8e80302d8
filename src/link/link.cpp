#include "link/link.h"

#include "link/frame_trace.h"

namespace quelin {

void Link::send(const Frame& frame) {
  if (!isOpen()) {
    return;
  }
  const FrameBytes bytes = encodeFrame(frame);
  FrameTrace* const trace = this->trace();
  const std::int64_t stamp = trace != nullptr ? trace->now() : 0;
  const SendOutcome outcome = port_->send(bytes);
  // A MIDI send the service accepted counts as delivered, like a serial write that completed
  // in time; otherwise the status panels would report every MIDI send as a lost port.
  writeTimedOut.store(outcome == SendOutcome::Taken ? 0 : 1);
  if (trace != nullptr) {
    trace->recordSent(bytes, outcome, stamp);
  }
}

}  // namespace quelin
