/*
 * Checks FrameRing, a fixed-size ring of encoded frames with push, peek and take. The first test
 * covers order, the full case and wrap-around; the second covers one producer thread and one
 * consumer thread.
 */
#include "sim/tool/frame_ring.h"

#include <gtest/gtest.h>

#include <thread>

namespace quelin::sim {
namespace {

FrameBytes numbered(std::int32_t n) {
  return encodeFrame(0, n, 0);
}

TEST(FrameRing, KeepsOrderAndRefusesWhenFull) {
  FrameRing<4> ring;
  EXPECT_FALSE(ring.take());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ring.push(numbered(i)));
  }
  // A ring of 4 takes only 3 frames; the fourth push is refused until a take frees a slot.
  EXPECT_FALSE(ring.push(numbered(3)));
  EXPECT_EQ(ring.peek(), numbered(0));
  EXPECT_EQ(ring.take(), numbered(0));
  EXPECT_TRUE(ring.push(numbered(3)));  // wraps around
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(ring.take(), numbered(i));
  }
  EXPECT_FALSE(ring.take());
}

// One producer and one consumer thread, as between the JACK process thread and the main thread.
TEST(FrameRing, CarriesEveryFrameBetweenTwoThreadsInOrder) {
  constexpr int kFrames = 20000;
  FrameRing<16> ring;
  std::thread producer([&ring] {
    for (int i = 0; i < kFrames;) {
      if (ring.push(numbered(i))) {
        ++i;
      } else {
        std::this_thread::yield();
      }
    }
  });
  int expected = 0;
  bool inOrder = true;
  while (expected < kFrames) {
    if (const auto frame = ring.take()) {
      // One flag collects the order check instead of one expectation per frame across 20000
      // frames; both sides retry after a yield when the ring is full or empty.
      inOrder = inOrder && *frame == numbered(expected);
      ++expected;
    } else {
      std::this_thread::yield();
    }
  }
  producer.join();
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace quelin::sim
