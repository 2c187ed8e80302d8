/*
 * Drives ByteEndpoint with raw bytes and compares its output with what an Instrument replies to
 * the same command frames. The endpoint must therefore find frames in any byte stream, pass them
 * to its instrument and return the encoded replies. The tests cover chunk sizes, several frames in
 * one feed, noise before a frame, line faults, a caller-supplied instrument and a whole block
 * write.
 */
#include "sim/byte_endpoint.h"

#include <gtest/gtest.h>

#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::commandFrame;

const std::vector<std::uint8_t> kPingBytes = [] {
  const auto frame = commandFrame(cmd::cmdPing());
  return std::vector<std::uint8_t>(frame.begin(), frame.end());
}();

// The expected echo comes from a fresh Instrument rather than a constant, so the endpoint is held
// to whatever the instrument itself answers.
const std::vector<std::uint8_t> kEchoBytes = [] {
  Instrument instrument;
  const auto reply = instrument.receive(commandFrame(cmd::cmdPing()));
  return std::vector<std::uint8_t>(reply.at(0).begin(), reply.at(0).end());
}();

TEST(ByteEndpoint, AnswersAFrameWhateverTheChunksItArrivesIn) {
  // Every chunk size from one byte up to a whole frame is tried; the last chunk may be shorter,
  // taking whatever bytes remain.
  for (std::size_t chunk = 1; chunk <= kFrameSize; ++chunk) {
    ByteEndpoint endpoint;
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < kPingBytes.size(); at += chunk) {
      const auto n = std::min(chunk, kPingBytes.size() - at);
      const auto reply = endpoint.feed(kPingBytes.data() + at, n);
      EXPECT_TRUE(reply.empty() || at + n == kPingBytes.size()) << "answered before the frame was complete";
      out.insert(out.end(), reply.begin(), reply.end());
    }
    EXPECT_EQ(out, kEchoBytes) << "chunk " << chunk;
  }
}

TEST(ByteEndpoint, AnswersEveryFrameOfOneChunk) {
  ByteEndpoint endpoint;
  auto twoPings = kPingBytes;
  twoPings.insert(twoPings.end(), kPingBytes.begin(), kPingBytes.end());
  auto expected = kEchoBytes;
  expected.insert(expected.end(), kEchoBytes.begin(), kEchoBytes.end());
  EXPECT_EQ(endpoint.feed(twoPings), expected);
}

TEST(ByteEndpoint, NoiseAndBrokenFramesBeforeAFrameDoNotStopIt) {
  ByteEndpoint endpoint;
  // Noise, then a frame cut short by a new F0 (which, as on the program's side, is no start), a
  // frame with a bad checksum, and then the ping.
  std::vector<std::uint8_t> bytes{0x00, 0x7F, 0xF7, 0xF0, 0x01, 0x02, 0xF0, 0x11};
  auto bad = kPingBytes;
  // Flipping the lowest bit of byte 11 breaks the frame's check, so that copy is dropped; the
  // count of one ping received below shows that only the final frame reached the instrument.
  bad[11] ^= 0x01;
  bytes.insert(bytes.end(), bad.begin(), bad.end());
  bytes.insert(bytes.end(), kPingBytes.begin(), kPingBytes.end());
  EXPECT_EQ(endpoint.feed(bytes), kEchoBytes);
  EXPECT_EQ(endpoint.instrument().state().received(cmd::kPing), 1u);
}

TEST(ByteEndpoint, AppliesTheLineFaults) {
  ByteEndpoint endpoint(Instrument{}, Faults{.dropReplyEvery = 2});
  EXPECT_EQ(endpoint.feed(kPingBytes), kEchoBytes);
  // With dropReplyEvery 2 the second reply is lost while the first and third get through, so the
  // count runs across feed calls.
  EXPECT_TRUE(endpoint.feed(kPingBytes).empty());
  EXPECT_EQ(endpoint.feed(kPingBytes), kEchoBytes);
}

TEST(ByteEndpoint, UsesTheInstrumentItWasGiven) {
  Instrument limited;
  limited.state().limitedEcho = true;
  ByteEndpoint endpoint(limited);
  const auto reply = endpoint.feed(kPingBytes);
  ASSERT_EQ(reply.size(), kFrameSize);
  const auto frame = decodeFrame(reply.data());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->word2 & 0xFFFF, cmd::kEchoLimited);
  // No stream mode was set, so polling brings nothing.
  EXPECT_TRUE(endpoint.poll(std::chrono::milliseconds(10)).empty());
}

// The program writes a block as 256 frames in one go; on a byte line they may arrive in one read.
TEST(ByteEndpoint, AnswersABlockAndItsCommitFedAsOneRunOfBytes) {
  ByteEndpoint endpoint;
  std::array<std::uint16_t, block::kValues> image{};  // an empty voice memory
  std::vector<std::uint8_t> bytes;
  for (const auto& frame : testing::blockFrames(image)) {
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  const auto commit = commandFrame(testing::commitConfiguration());
  bytes.insert(bytes.end(), commit.begin(), commit.end());

  const auto answer = endpoint.feed(bytes);
  // Two frames come back from one feed: the checksum answer to the block's last frame, then the
  // commit answer.
  ASSERT_EQ(answer.size(), 2 * kFrameSize);
  EXPECT_EQ(static_cast<std::uint32_t>(decodeFrame(answer.data())->word1), 0x2AEBB900u);  // checksum of zeros
  EXPECT_EQ(decodeFrame(answer.data() + kFrameSize)->data1(), block::kWritten);
  EXPECT_TRUE(endpoint.instrument().state().voiceMemory.slots[0].name().empty());
}

}  // namespace
}  // namespace quelin::sim
