#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include "link/byte_source.h"
#include "link/session_state.h"
#include "model/platform.h"

namespace quelin {

// MyThread2, the serial reader: reads the line, assembles 13-byte frames and hands each to the
// receive callback on its own thread. It exists while a byte line is open and marks its end by
// setting portKind to 0, which is what closing waits for. A line that hangs up (unplugged
// device, far end gone) ends the reader as well, so that it never spins on a dead line.
class MyThread2 {
 public:
  MyThread2(SessionState& state, Clock& clock, ByteSource& source);
  // Terminates and joins.
  ~MyThread2();
  MyThread2(const MyThread2&) = delete;
  MyThread2& operator=(const MyThread2&) = delete;

  // Asks the loop to end and wakes its wait, then waits until it has ended.
  void terminateAndWait();
  bool finished() const { return finished_.load(); }

 private:
  void execute();
  void waitForRestOfFrame(std::size_t missingBytes) const;

  SessionState& state_;
  Clock& clock_;
  ByteSource& source_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace quelin
