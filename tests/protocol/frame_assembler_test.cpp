/*
 * Tests FrameAssembler, which takes one byte per feed and hands back a frame only when that byte
 * completes one. The helpers turn a byte list into the frames it yields, so each case needs only a
 * stream and a count. Later tests check the delivered bytes, the count of bytes still lacking and
 * the broken frame kept for one feed. A frame here is F0, then eleven bytes, then F7: thirteen in
 * all.
 */
#include "protocol/frame_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelin {
namespace {

// One assembler sees the whole stream, so state carried from one frame to the next, such as a
// break, is part of each case. Only feeds that return a frame add to the result.
std::vector<FrameBytes> assemble(const std::vector<std::uint8_t>& stream) {
  FrameAssembler assembler;
  std::vector<FrameBytes> frames;
  for (std::uint8_t byte : stream) {
    if (auto frame = assembler.feed(byte)) {
      frames.push_back(*frame);
    }
  }
  return frames;
}

// A count of 11 fills the gap between F0 and F7 of one frame. 0x11 has bit 7 clear, so it never
// breaks a frame.
std::vector<std::uint8_t> dataBytes(int count, std::uint8_t value = 0x11) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(count), value);
}

std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(FrameAssembler, StreamsAndTheFramesTheyYield) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stream;
    std::size_t frames;
  };
  // Trace of the second-F0 case: F0 and three bytes open a frame and the next F0 breaks it. The
  // eleven bytes and F7 after that lie outside any frame, so nothing is yielded. After a 0x80
  // break, by contrast, the next F0 opens a frame afresh.
  const Case cases[] = {
      {"one clean frame", join({{0xF0}, dataBytes(11), {0xF7}}), 1},
      {"garbage before the start", join({{0x01, 0x7F, 0xF7}, {0xF0}, dataBytes(11), {0xF7}}), 1},
      {"a second F0 breaks the first frame and does not start one",
       join({{0xF0}, dataBytes(3), {0xF0}, dataBytes(11), {0xF7}}), 0},
      {"a wrong end byte", join({{0xF0}, dataBytes(11), {0xF6}}), 0},
      {"recovers at the next F0 after a break", join({{0xF0}, dataBytes(2), {0x80}, {0xF0}, dataBytes(11), {0xF7}}), 1},
      {"two frames back to back", join({{0xF0}, dataBytes(11), {0xF7}, {0xF0}, dataBytes(11), {0xF7}}), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(assemble(c.stream).size(), c.frames) << c.what;
  }
}

TEST(FrameAssembler, DeliversTheBytesItWasGiven) {
  const FrameBytes frame = encodeFrame(0x02, 0x12345678, -7);
  const auto frames = assemble(std::vector<std::uint8_t>(frame.begin(), frame.end()));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], frame);
}

// The reader sleeps for the bytes a frame still lacks, so the count must be exact at every
// step and fall back to 0 once a frame ends, whole or broken.
TEST(FrameAssembler, CountsTheBytesTheFrameUnderWayStillLacks) {
  FrameAssembler assembler;
  EXPECT_EQ(assembler.missing(), 0u);
  assembler.feed(0x05);
  EXPECT_EQ(assembler.missing(), 0u) << "no frame under way before F0";
  const FrameBytes frame = encodeFrame(0x02, 1, 2);
  // After F0 (i = 0) the frame lacks kFrameSize - 1 = 12 bytes. Each further byte takes one off,
  // down to 1 before the final byte.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    assembler.feed(frame[i]);
    EXPECT_EQ(assembler.missing(), kFrameSize - 1 - i);
  }
  assembler.feed(frame.back());
  EXPECT_EQ(assembler.missing(), 0u);
  // F0 then 0x80 opens a frame and breaks it at once. The count falls back to 0 on a break, not
  // only on a whole frame.
  assembler.feed(0xF0);
  assembler.feed(0x80);
  EXPECT_EQ(assembler.missing(), 0u) << "a broken frame is over";
}

// The protocol trace shows the bytes of a frame the line broke, the breaking byte last, and
// only right after the byte that broke it.
TEST(FrameAssembler, KeepsTheBytesOfABrokenFrameForOneFeed) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> broken;
  };
  const Case cases[] = {
      {"a byte with bit 7 set", {0xF0, 0x11, 0x12, 0x80}, {0xF0, 0x11, 0x12, 0x80}},
      {"a second F0", {0xF0, 0x11, 0xF0}, {0xF0, 0x11, 0xF0}},
      {"a wrong end byte", join({{0xF0}, dataBytes(11), {0xF6}}), join({{0xF0}, dataBytes(11), {0xF6}})},
      {"a whole frame is not broken", join({{0xF0}, dataBytes(11), {0xF7}}), {}},
      {"bytes outside a frame are not", {0x01, 0x80, 0xF7}, {}},
  };
  // A fresh assembler per case, since the broken frame is kept only until the next feed.
  for (const Case& c : cases) {
    FrameAssembler assembler;
    for (std::uint8_t byte : c.stream) {
      assembler.feed(byte);
    }
    const auto broken = assembler.brokenFrame();
    EXPECT_EQ(std::vector<std::uint8_t>(broken.begin(), broken.end()), c.broken) << c.what;
    // 0x01 lies outside any frame, yet feeding it must still clear what the previous byte left.
    assembler.feed(0x01);
    EXPECT_TRUE(assembler.brokenFrame().empty()) << c.what << ": cleared by the next byte";
  }
}

}  // namespace
}  // namespace quelin
