/*
 * Hands work from other threads to a polling main thread. runAndWait queues a shared Job and
 * blocks until runPending marks it done or setClosing releases every waiter.
 */
#include "model/queued_runner.h"

namespace quelin {

void QueuedRunner::runAndWait(const std::function<void()>& work) {
  auto job = std::make_shared<Job>();
  job->work = work;
  std::unique_lock lock(mutex_);
  if (closing_) {
    return;
  }
  queue_.push_back(job);
  changed_.wait(lock, [&] { return job->done || closing_; });
}

int QueuedRunner::runPending() {
  int ran = 0;
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) {
    const std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    // Work runs unlocked, so other threads can queue meanwhile, and this loop runs those jobs too.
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

void QueuedRunner::setClosing() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue_.clear();
  }
  changed_.notify_all();
}

}  // namespace quelin
