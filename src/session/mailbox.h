#pragma once

#include <cstdint>
#include <optional>

#include "app/session_state.h"

namespace quelin {

// A copy of the frame waiting in the one-frame mailbox.
struct MailboxFrame {
  std::int32_t id = 0;
  std::int32_t data1 = 0;
  std::int32_t data2 = 0;
  std::int32_t data3 = 0;
  std::int32_t data4 = 0;
};

// The frame in the mailbox, if the receive side has put one there and nobody took it yet.
std::optional<MailboxFrame> peekMailbox(const SessionState& state);
// Frees the mailbox for the next reply; the timer does this last.
inline void releaseMailbox(SessionState& state) {
  state.frameReady.store(0, std::memory_order_release);
}

// The instrument's normal answer to cmdPing: 111, 222 complemented, 333.
bool isNormalEcho(const MailboxFrame& frame);

}  // namespace quelin
