/*
 * Checks that BlockReceiver builds a block from a run of data frames handed to take() one at a
 * time. It must complete a block only on the last frame, and only when the whole sequence arrived
 * in order. countingValues and framesOf build one block's worth of frames. feed pushes them
 * through a single receiver and asserts that every completion comes on a frame carrying the last
 * id.
 */
#include "sim/block_receiver.h"

#include <gtest/gtest.h>

#include <numeric>

namespace quelin::sim {
namespace {

std::array<std::uint16_t, block::kValues> countingValues() {
  std::array<std::uint16_t, block::kValues> values{};
  std::iota(values.begin(), values.end(), std::uint16_t{0});
  return values;
}

std::vector<Frame> framesOf(const std::array<std::uint16_t, block::kValues>& values) {
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < block::kFrames; ++i) {
    // Frame i carries the four values starting at i * kValuesPerFrame; with four values a frame,
    // frame 2 holds values 8 through 11.
    const std::size_t at = i * block::kValuesPerFrame;
    frames.push_back(block::dataFrame(i, {values[at], values[at + 1], values[at + 2], values[at + 3]}));
  }
  return frames;
}

// Feeds the frames; returns the blocks completed and checks that only a last frame completes one.
std::vector<ReceivedBlock> feed(BlockReceiver& receiver, const std::vector<Frame>& frames) {
  std::vector<ReceivedBlock> blocks;
  for (const Frame& frame : frames) {
    if (auto completed = receiver.take(frame)) {
      EXPECT_EQ(frame.id, block::kLastId);
      blocks.push_back(*completed);
    }
  }
  return blocks;
}

TEST(BlockReceiver, AWholeBlockGivesItsValuesInOrderAndTheProgramsChecksum) {
  BlockReceiver receiver;
  const auto values = countingValues();
  const auto blocks = feed(receiver, framesOf(values));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].values, values);
  EXPECT_EQ(blocks[0].checksum, 0x2711BD00u);  // the checksum of values 0..1023
  EXPECT_FALSE(receiver.receiving());
}

TEST(BlockReceiver, ABrokenSequenceCompletesNothing) {
  const auto whole = framesOf(countingValues());
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  auto lostMiddle = whole;
  lostMiddle.erase(lostMiddle.begin() + 7);
  auto extraMiddle = whole;
  extraMiddle.insert(extraMiddle.begin() + 7, whole[7]);
  const std::vector<Frame> noFirst(whole.begin() + 1, whole.end());
  const Case cases[] = {
      {"a middle frame lost", lostMiddle},
      {"a middle frame too many", extraMiddle},
      {"no first frame", noFirst},
      {"only the last frame", {whole.back()}},
  };
  // Each case uses a fresh receiver, and after the broken run a whole block must still give
  // exactly one block, so a broken sequence leaves nothing behind that spoils the next one.
  for (const auto& c : cases) {
    BlockReceiver receiver;
    EXPECT_TRUE(feed(receiver, c.frames).empty()) << c.name;
    // The next whole block is taken as usual.
    EXPECT_EQ(feed(receiver, whole).size(), 1u) << c.name;
  }
}

TEST(BlockReceiver, AFirstFrameStartsOver) {
  BlockReceiver receiver;
  const auto whole = framesOf(countingValues());
  // The first 100 frames, then the whole block again: the second first frame throws the partial
  // block away, so exactly one block with the full checksum results.
  std::vector<Frame> frames(whole.begin(), whole.begin() + 100);  // an abandoned start
  frames.insert(frames.end(), whole.begin(), whole.end());
  const auto blocks = feed(receiver, frames);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].checksum, 0x2711BD00u);
}

}  // namespace
}  // namespace quelin::sim
