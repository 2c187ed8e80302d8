#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/block_transfer.h"
#include "protocol/frame.h"

namespace quelin::sim {

// A whole block as the instrument received it: 1024 values in frame order and the checksum it
// computed over the 256 frames.
struct ReceivedBlock {
  std::array<std::uint16_t, block::kValues> values{};
  std::uint32_t checksum = 0;
};

// Puts the data frames of a block write back together. A block is a first frame, 254 middle
// frames and a last frame, in that order; a first frame always starts a new block. A block cut
// short (a frame lost on the way, or one too many) is dropped at its last frame and never
// answered: the program's watchdog hears the silence.
class BlockReceiver {
 public:
  // Takes one data frame; returns the block that its last frame completed.
  std::optional<ReceivedBlock> take(const Frame& frame);
  bool receiving() const { return receiving_; }

 private:
  void start();
  void append(const Frame& frame);

  ReceivedBlock block_;
  block::BlockChecksum checksum_;
  std::size_t framesTaken_ = 0;
  bool receiving_ = false;
};

}  // namespace quelin::sim
