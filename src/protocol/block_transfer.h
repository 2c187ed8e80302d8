#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "protocol/frame.h"

namespace quelin {

// Writes into the instrument go in blocks of 256 data frames, each carrying four 16-bit values
// in Data1..Data4: 1024 values (2048 bytes) a block. The instrument answers a block with its
// own checksum in word 1; the program then commits (or discards) the block with
// cmdCommitBlock, naming the target and the block.
namespace block {

inline constexpr std::size_t kFrames = 256;
inline constexpr std::size_t kValuesPerFrame = 4;
inline constexpr std::size_t kValues = kFrames * kValuesPerFrame;

// Frame ids of a block: the first, the middle ones and the last.
inline constexpr std::uint8_t kFirstId = 0x0E;
inline constexpr std::uint8_t kMiddleId = 0x10;
inline constexpr std::uint8_t kLastId = 0x12;

// Commit targets besides a table index 0..41.
inline constexpr std::int32_t kConfigurationTarget = -1;
inline constexpr std::int32_t kFirmwareTarget = -2;

// The instrument's answer to a commit, in Data1.
inline constexpr std::uint16_t kWritten = 0x5533;
inline constexpr std::uint16_t kRefused = 0xEEEE;
enum class CommitAnswer { Written, Refused, Failed };
CommitAnswer commitAnswerOf(std::uint16_t data1);

// The id of frame i (0..255) of a block.
std::uint8_t frameIdAt(std::size_t index);
// Frame i of a block from its four values.
Frame dataFrame(std::size_t index, const std::array<std::uint16_t, kValuesPerFrame>& values);

// The checksum of one block's 256 frames, as the instrument computes it: with
// W1(i) = Data2:Data1 and W2(i) = Data4:Data3 of frame i and K = 0x9E3779B9, the sum over i of
// (W1(i) XOR (2i + 1)K) + (W2(i) XOR (2i + 2)K), modulo 2^32. Feed the frames in order.
class BlockChecksum {
 public:
  void add(const Frame& frame);
  std::uint32_t value() const { return sum_; }
  void reset() { sum_ = 0, index_ = 0; }

 private:
  std::uint32_t sum_ = 0;
  std::uint32_t index_ = 0;
};
// The checksum of a whole block of 1024 values.
std::uint32_t blockChecksum(std::span<const std::uint16_t, kValues> values);

// Data2 of a commit: with c = (t >> 8) + t + b + (b >> 8) (arithmetic shifts), the low byte of
// c and the low byte of its complement above it, so that a damaged frame cannot commit.
std::uint16_t checkPair(std::int32_t target, std::int32_t block);

}  // namespace block
}  // namespace quelin
