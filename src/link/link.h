#pragma once

#include <atomic>
#include <cstdint>

#include "link/frame_port.h"
#include "protocol/frame.h"

namespace quelin {

class FrameTrace;

enum class PortKind : std::uint8_t { None = 0, Serial = 1, Midi = 2 };

// The sending side of the open port. The port layer sets the port it opened; every frame the
// program sends goes through send(), on the main thread. portKind is also cleared by a serial
// reader that ends because its line went away.
class Link {
 public:
  // The port frames go to; null when none is open.
  void setPort(FramePort* port) { port_ = port; }
  FramePort* port() const { return port_; }
  bool isOpen() const { return portKind.load() != PortKind::None && port_ != nullptr; }

  // With no port open the frame is dropped and writeTimedOut keeps its value; otherwise it
  // records whether the port took the frame.
  void send(const Frame& frame);

  // The protocol trace every frame sent and received is recorded in; null when none is open.
  // Set before a port opens and cleared (or left) only once it has closed, so that the trace
  // outlives every thread that records in it.
  void setTrace(FrameTrace* trace) { trace_.store(trace, std::memory_order_release); }
  FrameTrace* trace() const { return trace_.load(std::memory_order_acquire); }

  std::atomic<PortKind> portKind{PortKind::None};
  // 1 = the last write did not reach the line in time (serial) or was refused (MIDI).
  std::atomic<std::int32_t> writeTimedOut{1};

 private:
  FramePort* port_ = nullptr;
  std::atomic<FrameTrace*> trace_{nullptr};
};

}  // namespace quelin
