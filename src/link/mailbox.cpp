/*
 * Implements the one-slot hand-over. post() fills the fields and raises frameReady last. peek()
 * reads the fields only once that flag is seen.
 */
#include "link/mailbox.h"

#include "protocol/commands.h"

namespace quelin {

bool Mailbox::post(const Frame& frame) {
  if (frameReady.load(std::memory_order_acquire) == 1) {
    return false;
  }
  // The low bit of the id is cleared before it is stored. For example, 0x35 is kept as 0x34.
  frameId.store(frame.id & 0xFE, std::memory_order_relaxed);
  frameData1.store(frame.data1(), std::memory_order_relaxed);
  frameData2.store(frame.data2(), std::memory_order_relaxed);
  frameData3.store(frame.data3(), std::memory_order_relaxed);
  frameData4.store(frame.data4(), std::memory_order_relaxed);
  // Counted only after the full check passes, so dropped frames never add to it.
  posted_.fetch_add(1, std::memory_order_relaxed);
  frameReady.store(1, std::memory_order_release);
  return true;
}

std::optional<Frame> Mailbox::peek() const {
  if (frameReady.load(std::memory_order_acquire) != 1) {
    return std::nullopt;
  }
  return Frame::fromHalves(frameId.load(std::memory_order_relaxed), frameData1.load(std::memory_order_relaxed),
                           frameData2.load(std::memory_order_relaxed), frameData3.load(std::memory_order_relaxed),
                           frameData4.load(std::memory_order_relaxed));
}

bool isNormalEcho(const Frame& frame) {
  // Only data2 to data4 are compared; the id is not checked.
  return frame.data2() == cmd::kPingData2 && frame.data3() == cmd::kEchoNormal && frame.data4() == cmd::kPingData4;
}

}  // namespace quelin
