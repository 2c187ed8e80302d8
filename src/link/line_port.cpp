/*
 * Wraps a byte line as the program's port. Sends go straight to the line, and close() stops the
 * reader before it lets go of the line.
 */
#include "link/line_port.h"

namespace quelin {

LinePort::LinePort(std::unique_ptr<ByteLine> line, SessionState& state, Clock& clock)
    : line_(std::move(line)), state_(state), clock_(clock) {}

LinePort::~LinePort() {
  close();
}

SendOutcome LinePort::send(const FrameBytes& bytes) {
  return line_ ? line_->send(bytes) : SendOutcome::Failed;
}

void LinePort::startReader() {
  if (line_ && !reader_) {
    reader_ = std::make_unique<MyThread2>(state_, clock_, *line_);
  }
}

bool LinePort::deviceGone() {
  return reader_ && reader_->finished();
}

void LinePort::close() {
  // The reader is reset first because it reads from *line_.
  reader_.reset();
  line_.reset();
}

}  // namespace quelin
