#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "model/platform.h"

namespace quelin::gui {

// Runs work on the Qt main thread and waits for it. On the main thread the work runs at once.
// From another thread it is queued to the main thread; the caller waits in short steps and
// gives up once the runner is closing, because the close path joins the display thread on the
// main thread while that thread may be waiting here. Work still queued when closing begins is
// dropped. Every queued call holds the state it needs, so nothing dangles whichever side ends
// first.
class QtMainThreadRunner : public MainThreadRunner {
 public:
  QtMainThreadRunner();
  ~QtMainThreadRunner() override;

  void runAndWait(const std::function<void()>& work) override;

  // Set before the window's close handler runs; never cleared.
  void setClosing() override;
  bool closing() const;
  // Runs on the main thread after each piece of queued work (the view mirrors what it drew).
  void setAfterWork(std::function<void()> afterWork);

 private:
  struct Shared {
    std::atomic<bool> closing{false};
    std::function<void()> afterWork;  // main thread only
  };

  std::shared_ptr<Shared> shared_;
};

}  // namespace quelin::gui
