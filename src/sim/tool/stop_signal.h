#pragma once

namespace quelin::sim {

// SIGTERM and SIGINT as a readable descriptor (a self-pipe), so that a server loop waits for
// them in the same poll() as for its line.
class StopSignal {
 public:
  // Installs the handlers; returns false (with errno set) when the pipe cannot be made.
  static bool install();
  // Readable once a stop signal arrived.
  static int fd();
};

}  // namespace quelin::sim
