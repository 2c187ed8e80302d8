/*
 * Tests the three receive buffers on their own: the table buffer takes four values per frame while
 * they fit, the pitch-column ring wraps, and the sample double buffer reports each half it
 * completes.
 */
#include "link/stream_channels.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(StreamChannels, TheTableBufferTakesWholeFramesUpToItsEnd) {
  TableBuffer table;
  // A fill of kSize − 4 leaves room for exactly one frame. A frame past the end, or one at a
  // negative fill, is dropped and leaves both the fill and appendedCount unchanged.
  table.tableFill.store(static_cast<std::int32_t>(TableBuffer::kSize) - 4);
  EXPECT_TRUE(table.append({1, 2, 0xFFFF, 4}));
  EXPECT_EQ(table.tableBuffer[TableBuffer::kSize - 2].load(), -1);
  EXPECT_FALSE(table.append({5, 6, 7, 8})) << "a frame past the end is dropped";
  table.tableFill.store(-4);
  EXPECT_FALSE(table.append({5, 6, 7, 8})) << "so is one at a fill out of range";
  EXPECT_EQ(table.appendedCount(), 1u);
  EXPECT_EQ(table.tableFill.load(), -4);
}

TEST(StreamChannels, ThePitchRingWrapsAfter256Columns) {
  PitchColumnRing ring;
  // After kSize + 3 pushes the position is 3, and slot 2 holds the last value written there, kSize
  // + 2.
  for (std::uint16_t column = 0; column < PitchColumnRing::kSize + 3; ++column) {
    ring.push(column);
  }
  EXPECT_EQ(ring.pitchColumnWritePos.load(), 3);
  EXPECT_EQ(ring.pitchColumnRing[2].load(), PitchColumnRing::kSize + 2);
  EXPECT_EQ(ring.pushedCount(), PitchColumnRing::kSize + 3);
}

TEST(StreamChannels, TheSampleBufferReportsEachCompletedHalf) {
  SampleDoubleBuffer samples;
  // With halfLength 2, reaching position 4 wraps to 0 and marks half 1 ready. Reaching 2 later
  // completes half 0, so the two true results after wrapping alternate the halves.
  samples.startBlock(2);
  EXPECT_EQ(samples.sampleWritePos.load(), 2) << "the half not completed last (0) is filled";
  EXPECT_TRUE(samples.store(1)) << "position 3 is past the first half";
  EXPECT_TRUE(samples.store(2)) << "position 4 completes the second half";
  EXPECT_EQ(samples.readyHalf.load(), 1);
  EXPECT_EQ(samples.sampleWritePos.load(), 0);
  EXPECT_FALSE(samples.store(3));
  EXPECT_TRUE(samples.store(4));
  EXPECT_EQ(samples.readyHalf.load(), 0);
  EXPECT_EQ(samples.storedCount(), 4u);
}

}  // namespace
}  // namespace quelin
