/*
 * Implements the runner's wait-and-give-up scheme with one Shared block that the runner and every
 * queued lambda hold by shared_ptr, so the closing flag and afterWork outlive whichever side ends
 * first.
 */
#include "gui/qt_main_thread_runner.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <future>

namespace quelin::gui {

namespace {
constexpr std::chrono::milliseconds kWaitStep{20};

bool onMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  // With no application object yet there is no event loop to queue to, so the caller counts as the
  // main thread.
  return app == nullptr || QThread::currentThread() == app->thread();
}
}  // namespace

QtMainThreadRunner::QtMainThreadRunner() : shared_(std::make_shared<Shared>()) {}

QtMainThreadRunner::~QtMainThreadRunner() {
  setClosing();
}

void QtMainThreadRunner::setClosing() {
  shared_->closing.store(true);
}

bool QtMainThreadRunner::closing() const {
  return shared_->closing.load();
}

void QtMainThreadRunner::setAfterWork(std::function<void()> afterWork) {
  shared_->afterWork = std::move(afterWork);
}

void QtMainThreadRunner::runAndWait(const std::function<void()>& work) {
  if (!work) {
    return;
  }
  if (onMainThread()) {
    work();
    return;
  }
  if (shared_->closing.load()) {
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [shared = shared_, done, work] {
        if (!shared->closing.load()) {
          work();
          if (shared->afterWork) {
            shared->afterWork();
          }
        }
        done->set_value();
      },
      Qt::QueuedConnection);
  // Checks the closing flag every 20 ms; a queued call abandoned here still runs or drops later
  // and fills its own promise.
  while (finished.wait_for(kWaitStep) != std::future_status::ready) {
    if (shared_->closing.load()) {
      return;
    }
  }
}

}  // namespace quelin::gui
