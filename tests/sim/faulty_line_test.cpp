/*
 * Exercises FaultyLine, which turns reply frames into either a byte stream (toBytes) or whole
 * messages (toMessages) while applying the configured Faults. The faults are silence, dropping
 * every nth or seeded-random reply, corrupting every nth checksum and inserting seeded garbage
 * between frames. Byte output is judged by running it through the program's FrameAssembler and
 * decodeFrame, so a fault is measured by what that reader actually keeps.
 */
#include "sim/faulty_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "protocol/frame_assembler.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

// Distinct frames, so that a test can tell which ones came through.
std::vector<FrameBytes> numberedFrames(int count) {
  std::vector<FrameBytes> frames;
  for (int i = 0; i < count; ++i) {
    // Frame i carries i in word1 and its complement in word2, so numbersOf recovers each frame's
    // index from word1.
    frames.push_back(encodeFrame(0, i, ~i));
  }
  return frames;
}

// What the program's serial reader makes of a byte stream: assembled frames that pass the check.
std::vector<Frame> readAsTheProgramDoes(const std::vector<std::uint8_t>& bytes, int* broken = nullptr) {
  FrameAssembler assembler;
  std::vector<Frame> frames;
  for (const auto byte : bytes) {
    // Bytes go through the assembler one at a time; an assembled frame that fails decodeFrame is
    // skipped, and counted as broken when a counter was given.
    if (const auto assembled = assembler.feed(byte)) {
      if (const auto frame = decodeFrame(*assembled)) {
        frames.push_back(*frame);
      } else if (broken) {
        ++*broken;
      }
    }
  }
  return frames;
}

std::vector<std::int32_t> numbersOf(const std::vector<Frame>& frames) {
  std::vector<std::int32_t> numbers;
  for (const auto& frame : frames) {
    numbers.push_back(frame.word1);
  }
  return numbers;
}

TEST(FaultyLine, WithoutFaultsBytesAreTheFramesInOrder) {
  FaultyLine line;
  const auto frames = numberedFrames(3);
  const auto bytes = line.toBytes(frames);
  ASSERT_EQ(bytes.size(), 3 * kFrameSize);
  EXPECT_TRUE(std::equal(frames[1].begin(), frames[1].end(), bytes.begin() + kFrameSize));
  EXPECT_EQ(line.toMessages(frames), frames);
}

TEST(FaultyLine, SilentLineSendsNothing) {
  FaultyLine line(Faults{.silent = true});
  EXPECT_TRUE(line.toBytes(numberedFrames(5)).empty());
  EXPECT_TRUE(line.toMessages(numberedFrames(5)).empty());
}

TEST(FaultyLine, DropsEveryNthReplyAcrossCalls) {
  FaultyLine line(Faults{.dropReplyEvery = 3});
  std::vector<std::int32_t> arrived;
  // The drop counter survives between calls: with every third reply dropped, frames 2 and 5 are
  // lost even though each call carries a single frame.
  for (const auto& frame : numberedFrames(7)) {  // one reply per call, as in a conversation
    for (const auto& passed : line.toMessages({frame})) {
      arrived.push_back(decodeFrame(passed)->word1);
    }
  }
  EXPECT_EQ(arrived, (std::vector<std::int32_t>{0, 1, 3, 4, 6}));
}

TEST(FaultyLine, CorruptsEveryNthChecksumSoTheProgramDropsExactlyThose) {
  FaultyLine line(Faults{.corruptChecksumEvery = 2});
  int broken = 0;
  const auto frames = readAsTheProgramDoes(line.toBytes(numberedFrames(6)), &broken);
  // With every second checksum corrupted, frames 1, 3 and 5 fail the check, leaving three kept and
  // three counted as broken.
  EXPECT_EQ(numbersOf(frames), (std::vector<std::int32_t>{0, 2, 4}));
  EXPECT_EQ(broken, 3);
}

TEST(FaultyLine, SeededDropsAreRepeatableAndNearTheirProbability) {
  const Faults faults{.dropProbability = 0.25, .seed = 42};
  FaultyLine first(faults);
  FaultyLine second(faults);
  const auto frames = numberedFrames(400);
  const auto a = first.toMessages(frames);
  EXPECT_EQ(a, second.toMessages(frames));
  // 400 frames at a drop chance of 0.25 leave about 300, and the bounds allow 50 either way.
  EXPECT_GT(a.size(), 250u);
  EXPECT_LT(a.size(), 350u);

  FaultyLine otherSeed(Faults{.dropProbability = 0.25, .seed = 43});
  EXPECT_NE(otherSeed.toMessages(frames), a);
}

TEST(FaultyLine, GarbageNeverHoldsF0AndNeverCostsAFrame) {
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    FaultyLine line(Faults{.garbageBetweenFrames = true, .seed = seed});
    const auto frames = numberedFrames(20);
    const auto bytes = line.toBytes(frames);
    ASSERT_GT(bytes.size(), frames.size() * kFrameSize) << "seed " << seed;
    // Exactly 20 start bytes in the whole stream, one from each frame, means the garbage added
    // none.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), kFrameStart), 20) << "seed " << seed;
    std::vector<std::int32_t> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(numbersOf(readAsTheProgramDoes(bytes)), expected) << "seed " << seed;
  }
}

TEST(FaultyLine, GarbageIsRepeatableForASeed) {
  FaultyLine first(Faults{.garbageBetweenFrames = true, .seed = 7});
  FaultyLine second(Faults{.garbageBetweenFrames = true, .seed = 7});
  EXPECT_EQ(first.toBytes(numberedFrames(10)), second.toBytes(numberedFrames(10)));
}

TEST(FaultyLine, MessagesCarryNoGarbage) {
  FaultyLine line(Faults{.garbageBetweenFrames = true});
  // toMessages hands the frames back intact even with garbage enabled, because garbage is added
  // only to the byte stream.
  EXPECT_EQ(line.toMessages(numberedFrames(4)), numberedFrames(4));
}

}  // namespace
}  // namespace quelin::sim
