#include "cli/console_platform.h"

namespace quelin::cli {

MessageResult ConsoleUi::messageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons buttons) {
  messages_.push_back(text);
  errors_ << text << '\n' << std::flush;
  if (buttons == MessageButtons::Ok) {
    return MessageResult::Ok;
  }
  if (nextAnswer_) {
    return *std::exchange(nextAnswer_, std::nullopt);
  }
  // Nobody is there to answer: a question is declined.
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageResult::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::OkCancelDefaultCancel:
    case MessageButtons::YesNoCancel:
      return MessageResult::Cancel;
    case MessageButtons::YesNo:
      return MessageResult::No;
  }
  return MessageResult::Ok;
}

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

void QueuedRunner::runPending() {
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) {
    const std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    if (job->work) {
      job->work();
    }
    lock.lock();
    job->done = true;
  }
  lock.unlock();
  changed_.notify_all();
}

void QueuedRunner::setClosing() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue_.clear();
  }
  changed_.notify_all();
}

}  // namespace quelin::cli
