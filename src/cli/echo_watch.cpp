/*
 * Times how long a page's handshake has waited for an echo. The clock starts at construction and
 * again whenever state 0 returns with the silence shown. It stops when the state leaves 0.
 */
#include "cli/echo_watch.h"

namespace quelin::cli {

namespace {
constexpr std::int32_t kAwaitEcho = 0;
}  // namespace

EchoWatch::EchoWatch(std::chrono::milliseconds limit, Clock::time_point start) : limit_(limit), waitingSince_(start) {}

void EchoWatch::afterTick(std::int32_t processState, bool silenceShown, Clock::time_point now) {
  if (waitingSince_) {
    if (processState != kAwaitEcho) {
      waitingSince_.reset();
      repliesSinceEcho_ = 0;
    }
  } else if (processState == kAwaitEcho && silenceShown) {
    // The watchdog has sent the page back to its handshake.
    waitingSince_ = now;
  } else if (processState != lastState_) {
    // Each state change while no echo is awaited counts as one reply.
    ++repliesSinceEcho_;
  }
  lastState_ = processState;
}

bool EchoWatch::overdue(Clock::time_point now) const {
  return waitingSince_ && now - *waitingSince_ > limit_;
}

}  // namespace quelin::cli
