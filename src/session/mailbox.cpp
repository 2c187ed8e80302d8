/*
 * Copies the frame out of the one-frame mailbox. frameReady is read with acquire and must be
 * exactly 1 before the five fields are copied; any other value means no frame.
 */
#include "session/mailbox.h"

#include "session/commands.h"

namespace quelin {

std::optional<MailboxFrame> peekMailbox(const SessionState& state) {
  if (state.frameReady.load(std::memory_order_acquire) != 1) {
    return std::nullopt;
  }
  return MailboxFrame{state.frameId.load(std::memory_order_relaxed), state.frameData1.load(std::memory_order_relaxed),
                      state.frameData2.load(std::memory_order_relaxed),
                      state.frameData3.load(std::memory_order_relaxed),
                      state.frameData4.load(std::memory_order_relaxed)};
}

// Only the normal echo passes, so the limited answer 0xFFD1 fails this check.
bool isNormalEcho(const MailboxFrame& frame) {
  return frame.data2 == cmd::kPingData2 && frame.data3 == cmd::kEchoNormal && frame.data4 == cmd::kPingData4;
}

}  // namespace quelin
