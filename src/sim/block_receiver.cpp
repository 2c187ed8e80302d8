/*
 * Rebuilds a written block from its data frames. `take` sorts each frame by id, `start` clears the
 * block and checksum, and `append` copies four values per frame into the block and adds the frame
 * to the running checksum.
 */
#include "sim/block_receiver.h"

namespace quelin::sim {

std::optional<ReceivedBlock> BlockReceiver::take(const Frame& frame) {
  constexpr std::size_t kLastIndex = block::kFrames - 1;
  switch (frame.id) {
    case block::kFirstId:
      start();
      append(frame);
      return std::nullopt;
    case block::kMiddleId:
      // Only `kLastIndex` frames may come before the last one. A middle frame arriving when that
      // many are already taken ends the block.
      if (receiving_ && framesTaken_ < kLastIndex) {
        append(frame);
      } else {
        receiving_ = false;  // a middle frame where the last one belongs
      }
      return std::nullopt;
    case block::kLastId: {
      // This is complete only after the first frame and exactly `kFrames - 2` middle frames. A
      // missing or extra middle frame yields no block.
      const bool complete = receiving_ && framesTaken_ == kLastIndex;
      receiving_ = false;
      if (!complete) {
        return std::nullopt;
      }
      append(frame);
      block_.checksum = checksum_.value();
      return block_;
    }
    default:
      return std::nullopt;
  }
}

void BlockReceiver::start() {
  block_ = {};
  checksum_.reset();
  framesTaken_ = 0;
  receiving_ = true;
}

void BlockReceiver::append(const Frame& frame) {
  // The third frame taken (`framesTaken_` 2) fills values 8 to 11.
  const std::size_t at = framesTaken_ * block::kValuesPerFrame;
  block_.values[at] = frame.data1();
  block_.values[at + 1] = frame.data2();
  block_.values[at + 2] = frame.data3();
  block_.values[at + 3] = frame.data4();
  checksum_.add(frame);
  ++framesTaken_;
}

}  // namespace quelin::sim
