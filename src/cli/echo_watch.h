#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quelin::cli {

// How long a command waits for an echo before it reports the instrument as disconnected.
inline constexpr std::chrono::milliseconds kEchoLimit{3000};

// Follows a page's handshake from outside, tick by tick. The session controller never gives
// up: after a silence it shows " Disconnected!", goes back to state 0 and pings until an echo
// moves it on, however long that takes. A command on a terminal waits for that echo only so
// long; a lost reply in between costs a re-handshake, not the command.
class EchoWatch {
 public:
  using Clock = std::chrono::steady_clock;

  EchoWatch(std::chrono::milliseconds limit, Clock::time_point start);

  // After each tick: the page's state (0 while it waits for the echo) and whether the status
  // shows the silence.
  void afterTick(std::int32_t processState, bool silenceShown, Clock::time_point now);

  // The handshake has waited longer than the limit for an echo.
  bool overdue(Clock::time_point now) const;

  // Replies the page has taken since its last accepted echo (each one moves the state on).
  int repliesSinceEcho() const { return repliesSinceEcho_; }

 private:
  std::chrono::milliseconds limit_;
  std::optional<Clock::time_point> waitingSince_;
  std::int32_t lastState_ = 0;
  int repliesSinceEcho_ = 0;
};

}  // namespace quelin::cli
