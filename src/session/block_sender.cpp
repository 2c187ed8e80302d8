#include "session/block_sender.h"

#include "link/frame_sender.h"

namespace quelin::session {

void sendBlock(SessionState& state, const BlockValueSource& valueAt, const AfterFrame& afterFrame) {
  block::BlockChecksum checksum;
  state.blockChecksum = 0;
  for (std::size_t i = 0; i < block::kFrames; ++i) {
    const std::size_t at = i * block::kValuesPerFrame;
    const Frame frame = block::dataFrame(i, {valueAt(at), valueAt(at + 1), valueAt(at + 2), valueAt(at + 3)});
    checksum.add(frame);
    state.blockChecksum = checksum.value();
    // The answer to the last frame is the one the next tick waits for, and it may come while
    // this tick is still running: nothing slow follows it, so its progress is shown before it
    // goes out (the mailbox is made free for the answer as it goes, see sendFrame).
    const bool last = i + 1 == block::kFrames;
    if (last && afterFrame) {
      afterFrame(i);
    }
    sendFrame(state, frame.id, frame.word1, frame.word2);
    if (!last && afterFrame) {
      afterFrame(i);
    }
  }
}

void sendBufferBlock(SessionState& state, const std::function<void(std::int32_t sendCursor)>& progress) {
  const std::int32_t first = state.sendCursor;
  const auto valueAt = [&state, first](std::size_t k) {
    const std::size_t index = static_cast<std::size_t>(first) + k;
    if (index >= TableBuffer::kSize) {
      return std::uint16_t{0};
    }
    return static_cast<std::uint16_t>(state.table.tableBuffer[index].load(std::memory_order_relaxed));
  };
  sendBlock(state, valueAt, [&state, &progress](std::size_t) {
    state.sendCursor += static_cast<std::int32_t>(block::kValuesPerFrame);
    if (progress) {
      progress(state.sendCursor);
    }
  });
}

std::int32_t bufferBlockSent(const SessionState& state) {
  return ((state.sendCursor - static_cast<std::int32_t>(block::kValuesPerFrame)) >> 10) & 3;
}

}  // namespace quelin::session
