#pragma once

#include <memory>

#include "link/byte_line.h"
#include "link/open_port.h"
#include "link/serial_reader.h"
#include "model/platform.h"

namespace quelin {

// A byte line opened as the program's port, with its reader thread MyThread2 while it runs.
class LinePort : public OpenPort {
 public:
  LinePort(std::unique_ptr<ByteLine> line, SessionState& state, Clock& clock);
  ~LinePort() override;

  PortKind kind() const override { return PortKind::Serial; }
  SendOutcome send(const FrameBytes& bytes) override;
  // Starts the reader; the port is in the session record (portKind 1) by then, so a reader
  // that ends at once (a line already gone) leaves portKind 0 behind, as it should.
  void startReader();
  // Stops and joins the reader before the line is released.
  void close() override;
  // The reader ended by itself: the line hung up.
  bool deviceGone() override;

 private:
  std::unique_ptr<ByteLine> line_;
  SessionState& state_;
  Clock& clock_;
  std::unique_ptr<MyThread2> reader_;
};

}  // namespace quelin
