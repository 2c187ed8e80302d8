#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "model/platform.h"

namespace quelin {

// A main thread without an event loop of its own (quelinctl's timer loop, a test): other threads
// queue their work and wait; the main thread runs it in runPending(), between its ticks. Once
// closing, waits give up at once, so that the close sequence may join a thread that is waiting
// here.
class QueuedRunner : public MainThreadRunner {
 public:
  void runAndWait(const std::function<void()>& work) override;
  // Main thread: runs everything queued so far; returns how many pieces of work ran.
  int runPending();
  void setClosing() override;

 private:
  struct Job {
    std::function<void()> work;
    bool done = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool closing_ = false;
};

}  // namespace quelin
