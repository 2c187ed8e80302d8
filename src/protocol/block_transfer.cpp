/*
 * Builds the frames of a 256-frame block write, computes the checksum the instrument should return
 * for them, and derives the commit's check pair and the reading of its answer. BlockChecksum
 * carries its frame index, so frames must be added in block order, with reset() between blocks.
 */
#include "protocol/block_transfer.h"

namespace quelin::block {

namespace {
constexpr std::uint32_t kGolden = 0x9E3779B9u;
}  // namespace

CommitAnswer commitAnswerOf(std::uint16_t data1) {
  if (data1 == kWritten) {
    return CommitAnswer::Written;
  }
  // Any Data1 other than the two known codes counts as a failure.
  return data1 == kRefused ? CommitAnswer::Refused : CommitAnswer::Failed;
}

std::uint8_t frameIdAt(std::size_t index) {
  if (index == 0) {
    return kFirstId;
  }
  return index == kFrames - 1 ? kLastId : kMiddleId;
}

Frame dataFrame(std::size_t index, const std::array<std::uint16_t, kValuesPerFrame>& values) {
  return Frame::fromHalves(frameIdAt(index), values[0], values[1], values[2], values[3]);
}

void BlockChecksum::add(const Frame& frame) {
  const auto word1 = static_cast<std::uint32_t>(frame.word1);
  const auto word2 = static_cast<std::uint32_t>(frame.word2);
  // Unsigned arithmetic wraps modulo 2^32 as the checksum needs; frame 0 mixes with K and 2K,
  // frame 1 with 3K and 4K.
  sum_ += (word1 ^ ((2 * index_ + 1) * kGolden)) + (word2 ^ ((2 * index_ + 2) * kGolden));
  ++index_;
}

std::uint32_t blockChecksum(std::span<const std::uint16_t, kValues> values) {
  BlockChecksum checksum;
  for (std::size_t i = 0; i < kFrames; ++i) {
    const std::size_t at = i * kValuesPerFrame;
    checksum.add(dataFrame(i, {values[at], values[at + 1], values[at + 2], values[at + 3]}));
  }
  return checksum.value();
}

std::uint16_t checkPair(std::int32_t target, std::int32_t block) {
  // Example: target 5, block 3 gives c 8, low byte 0x08, complement 0xF7, so Data2 is 0xF708;
  // target -1, block 0 gives c -2, so Data2 is 0x01FE.
  const std::int32_t c = (target >> 8) + target + block + (block >> 8);
  const auto low = static_cast<std::uint32_t>(c) & 0xFF;
  const auto complement = ~static_cast<std::uint32_t>(c) & 0xFF;
  return static_cast<std::uint16_t>(low + 256 * complement);
}

}  // namespace quelin::block
