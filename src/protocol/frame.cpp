/*
 * Packs an id and two 32-bit words into a 13-byte frame whose inner bytes keep bit 7 clear, and
 * checks and unpacks received frames. encodeFrame spreads word1 over bytes 1..6, with its bit 0
 * sharing the id byte, and word2 over bytes 6..10, then adds the checksum and F7. unpackFrame
 * reverses the same bit layout, and decodeFrame runs checkFrame first so that only valid frames
 * come back.
 */
#include "protocol/frame.h"

namespace quelin {

namespace {
constexpr std::uint8_t kChecksumBias = 0x2B;
constexpr std::uint32_t kSevenBits = 0x7F;

std::uint8_t sevenBits(std::uint32_t value) {
  return static_cast<std::uint8_t>(value & kSevenBits);
}
}  // namespace

std::int32_t wordFromHalves(std::int32_t low, std::int32_t high) {
  const std::uint32_t word = (static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFF);
  return static_cast<std::int32_t>(word);
}

std::uint8_t frameChecksum(const std::uint8_t* bytes) {
  std::uint8_t sum = 0;
  for (int i = 1; i <= 10; ++i) {
    // The addition wraps in 8 bits, so 0x7F + 0x2B gives 0xAA before the XOR; the final 7-bit mask
    // keeps the checksum byte below 0x80.
    sum ^= static_cast<std::uint8_t>(bytes[i] + kChecksumBias);
  }
  return sum & kSevenBits;
}

FrameBytes encodeFrame(std::uint8_t id, std::int32_t word1, std::int32_t word2) {
  const auto w1 = static_cast<std::uint32_t>(word1);
  const auto w2 = static_cast<std::uint32_t>(word2);
  FrameBytes bytes{};
  bytes[0] = kFrameStart;
  bytes[1] = static_cast<std::uint8_t>((id & 0x7E) | (w1 & 1));
  bytes[2] = sevenBits(w1 >> 1);
  bytes[3] = sevenBits(w1 >> 8);
  bytes[4] = sevenBits(w1 >> 15);
  bytes[5] = sevenBits(w1 >> 22);
  // Byte 6 carries word1 bits 29..31 in its bits 0..2 and word2 bits 0..3 in its bits 3..6;
  // sevenBits drops the rest of the shifted word2.
  bytes[6] = sevenBits(((w1 >> 29) & 7) | (w2 << 3));
  bytes[7] = sevenBits(w2 >> 4);
  bytes[8] = sevenBits(w2 >> 11);
  bytes[9] = sevenBits(w2 >> 18);
  bytes[10] = sevenBits(w2 >> 25);
  bytes[11] = frameChecksum(bytes.data());
  bytes[12] = kFrameEnd;
  return bytes;
}

FrameFault checkFrame(const std::uint8_t* bytes) {
  if (bytes[0] != kFrameStart) {
    return FrameFault::BadStart;
  }
  if (bytes[12] != kFrameEnd) {
    return FrameFault::BadEnd;
  }
  return frameChecksum(bytes) == bytes[11] ? FrameFault::None : FrameFault::BadChecksum;
}

Frame unpackFrame(const std::uint8_t* bytes) {
  const auto b = [bytes](int i) { return static_cast<std::uint32_t>(bytes[i]); };
  // The fields never overlap, so + acts as OR; byte 6 gives only its low three bits to word1 and
  // its upper four to word2.
  const std::uint32_t word1 = (b(1) & 1) + (b(2) << 1) + (b(3) << 8) + (b(4) << 15) + (b(5) << 22) + ((b(6) & 7) << 29);
  const std::uint32_t word2 = ((b(6) >> 3) & 0x1F) + (b(7) << 4) + (b(8) << 11) + (b(9) << 18) + (b(10) << 25);
  // The id keeps bits 1..6 only, since bit 0 of the id byte belongs to word1.
  return Frame{static_cast<std::uint8_t>(bytes[1] & 0x7E), static_cast<std::int32_t>(word1),
               static_cast<std::int32_t>(word2)};
}

std::optional<Frame> decodeFrame(const std::uint8_t* bytes) {
  if (checkFrame(bytes) != FrameFault::None) {
    return std::nullopt;
  }
  return unpackFrame(bytes);
}

}  // namespace quelin
