/*
 * Runs the display loop: on each displayEvent wake-up it has the pitch view drawn on the main
 * thread according to the stream mode, and other modes draw nothing.
 */
#include "link/display_thread.h"

#include <utility>

#include "link/thread_name.h"

namespace quelin {

MyThread1::MyThread1(SessionState& state, MainThreadRunner& mainThread, Drawing drawing)
    : state_(state), mainThread_(mainThread), drawing_(std::move(drawing)) {
  thread_ = std::thread([this] { execute(); });
}

MyThread1::~MyThread1() {
  // The flag is stored before the event is set, so the woken loop sees it and returns before the
  // join.
  terminated_.store(true);
  state_.displayEvent.set();
  thread_.join();
}

void MyThread1::execute() {
  nameCurrentThread(kDisplayThreadName);
  for (;;) {
    state_.displayEvent.wait();
    if (terminated_.load()) {
      return;
    }
    const std::int32_t mode = state_.streamMode.load(std::memory_order_relaxed);
    if (mode == kPitchColumns) {
      mainThread_.runAndWait(drawing_.drawPitchRoll);
      mainThread_.runAndWait(drawing_.showAudioFrequency);
    } else if (mode == kPitchSnapshots) {
      mainThread_.runAndWait(drawing_.drawPitchSnapshot);
      mainThread_.runAndWait(drawing_.showAudioFrequency);
    }
  }
}

}  // namespace quelin
