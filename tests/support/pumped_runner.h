#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "model/platform.h"

namespace quelin::testing {

// A main thread the test drives: other threads queue their work and wait; the test's own
// thread runs it in pump(), between its ticks, as an event loop would.
class PumpedRunner : public MainThreadRunner {
 public:
  void runAndWait(const std::function<void()>& work) override {
    auto job = std::make_shared<Job>();
    job->work = work;
    std::unique_lock lock(mutex_);
    if (closing_) {
      return;
    }
    queue_.push_back(job);
    changed_.notify_all();
    changed_.wait(lock, [&] { return job->done || closing_; });
  }

  // Runs everything queued so far; returns how many pieces of work ran.
  int pump() {
    int ran = 0;
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
      const std::shared_ptr<Job> job = queue_.front();
      queue_.pop_front();
      lock.unlock();
      if (job->work) {
        job->work();
      }
      ++ran;
      lock.lock();
      job->done = true;
      changed_.notify_all();
    }
    return ran;
  }

  void setClosing() override {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    changed_.notify_all();
  }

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

}  // namespace quelin::testing
