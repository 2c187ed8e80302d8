#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "protocol/frame.h"

namespace quelin {

// The one-frame mailbox between the receive side (serial reader or MIDI service thread) and
// the 10 ms tick. The receiver posts a reply by writing the five values first and frameReady
// last (release); the tick reads them after seeing it set (acquire) and clears it last. A reply
// that arrives while the mailbox is full is dropped: the conversation is strictly one request,
// one reply, so a second frame in flight is never one the tick waits for.
class Mailbox {
 public:
  // Receive side. False when the mailbox was full and the frame was dropped.
  bool post(const Frame& frame);
  // Tick side: the waiting frame, if any, left in place until release().
  std::optional<Frame> peek() const;
  void release() {
    ++releases_;
    frameReady.store(0, std::memory_order_release);
  }
  // Tick side: how often the mailbox was emptied.
  std::uint64_t releaseCount() const { return releases_; }
  // Tick side: a frame taken out of the mailbox is being handled. The handler's requests empty
  // the mailbox as they go out (see sendFrame), so that the answer to its last request is kept
  // for the next tick however soon it comes, and the answers to earlier ones give way to it.
  void setHandling(bool handling) { handling_ = handling; }
  bool handling() const { return handling_; }
  // How many frames were posted since start (dropped ones not counted).
  std::uint32_t postedCount() const { return posted_.load(std::memory_order_relaxed); }

  // The hand-over fields under their usual names.
  std::atomic<std::int32_t> frameId{0};
  std::atomic<std::int32_t> frameData1{0};
  std::atomic<std::int32_t> frameData2{0};
  std::atomic<std::int32_t> frameData3{0};
  std::atomic<std::int32_t> frameData4{0};
  std::atomic<std::int32_t> frameReady{0};

 private:
  std::atomic<std::uint32_t> posted_{0};
  std::uint64_t releases_ = 0;  // main thread only
  bool handling_ = false;       // main thread only
};

// The instrument's normal answer to cmdPing: 111, 222 complemented, 333.
bool isNormalEcho(const Frame& frame);

}  // namespace quelin
