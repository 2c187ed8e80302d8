/*
 * Checks the block-transfer helpers: the check pair for each target and block, the 32-bit checksum
 * of a block of block::kValues words, the frame id for each position in a block, and how a commit
 * answer is read.
 */
#include "protocol/block_transfer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace quelin {
namespace {

TEST(BlockTransfer, CheckPairs) {
  struct Case {
    std::int32_t target;
    std::int32_t block;
    std::uint16_t pair;
  };
  // Each pair carries a check byte c in its low byte and the complement of c in its high byte, so
  // c = 5 gives 0xFA05.
  const Case cases[] = {
      {0, 0, 0xFF00},                            // table 0, block 0
      {3, 2, 0xFA05},                            // table 3, block 2
      {block::kConfigurationTarget, 0, 0x01FE},  // c = -2
      {block::kFirmwareTarget, 10, 0xF807},      // c = 7
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block::checkPair(c.target, c.block), c.pair) << c.target << "/" << c.block;
  }
}

TEST(BlockTransfer, ChecksumsOfKnownBlocks) {
  std::vector<std::uint16_t> values(block::kValues, 0);
  EXPECT_EQ(block::blockChecksum(std::span<const std::uint16_t, block::kValues>(values)), 0x2AEBB900u);
  std::iota(values.begin(), values.end(), std::uint16_t{0});
  EXPECT_EQ(block::blockChecksum(std::span<const std::uint16_t, block::kValues>(values)), 0x2711BD00u);
}

TEST(BlockTransfer, FramesAndAnswers) {
  // Positions 0 and 255 get ids of their own, while positions 1 and 254 share 0x10.
  EXPECT_EQ(block::frameIdAt(0), 0x0E);
  EXPECT_EQ(block::frameIdAt(1), 0x10);
  EXPECT_EQ(block::frameIdAt(254), 0x10);
  EXPECT_EQ(block::frameIdAt(255), 0x12);
  const Frame frame = block::dataFrame(255, {1, 2, 3, 0xFFFF});
  EXPECT_EQ(frame.id, 0x12);
  EXPECT_EQ(frame.data4(), 0xFFFF);
  EXPECT_EQ(block::commitAnswerOf(0x5533), block::CommitAnswer::Written);
  EXPECT_EQ(block::commitAnswerOf(0xEEEE), block::CommitAnswer::Refused);
  // 0x1234, which is neither 0x5533 nor 0xEEEE, reads as Failed.
  EXPECT_EQ(block::commitAnswerOf(0x1234), block::CommitAnswer::Failed);
}

}  // namespace
}  // namespace quelin
