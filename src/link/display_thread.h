#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "link/auto_reset_event.h"
#include "link/session_state.h"
#include "model/platform.h"

namespace quelin {

// MyThread1, the display thread: sleeps on displayEvent, which the receive side sets for
// pitch stream frames, and has the pitch view drawn on the main thread, waiting for each
// drawing step. It touches no shared data itself.
class MyThread1 {
 public:
  struct Drawing {
    std::function<void()> drawPitchRoll;
    std::function<void()> drawPitchSnapshot;
    std::function<void()> showAudioFrequency;
  };

  MyThread1(SessionState& state, MainThreadRunner& mainThread, Drawing drawing);
  // Stops the loop and joins; drawing queued on the main thread must not be waited for here
  // by a caller that holds the main thread.
  ~MyThread1();
  MyThread1(const MyThread1&) = delete;
  MyThread1& operator=(const MyThread1&) = delete;

  bool running() const { return thread_.joinable(); }

 private:
  void execute();

  SessionState& state_;
  MainThreadRunner& mainThread_;
  Drawing drawing_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

}  // namespace quelin
