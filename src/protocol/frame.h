#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quelin {

// One message on the wire, in both directions and on both transports: 13 bytes, shaped as a
// MIDI system-exclusive message so that bytes 1..11 never have bit 7 set.
inline constexpr std::size_t kFrameSize = 13;
inline constexpr std::uint8_t kFrameStart = 0xF0;
inline constexpr std::uint8_t kFrameEnd = 0xF7;

using FrameBytes = std::array<std::uint8_t, kFrameSize>;

// A word from its low and high 16-bit halves. Only the low half is masked; the high half
// loses its upper bits in the shift, so -1 gives 0xFFFF.
std::int32_t wordFromHalves(std::int32_t low, std::int32_t high);
inline std::uint16_t lowHalf(std::int32_t word) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word) & 0xFFFF);
}
inline std::uint16_t highHalf(std::int32_t word) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word) >> 16);
}

// The logical content of a frame, the one shape every part of the program uses: an id and two
// 32-bit words, usually seen as four 16-bit halves Data1 (low half of word1) .. Data4.
// Only bits 1..6 of `id` travel; bit 0 of the id byte on the wire is bit 0 of word1, so a
// received frame's id is always even.
struct Frame {
  std::uint8_t id = 0;
  std::int32_t word1 = 0;
  std::int32_t word2 = 0;

  static Frame fromHalves(std::int32_t id, std::int32_t data1, std::int32_t data2, std::int32_t data3,
                          std::int32_t data4) {
    return {static_cast<std::uint8_t>(id), wordFromHalves(data1, data2), wordFromHalves(data3, data4)};
  }

  std::uint16_t data1() const { return lowHalf(word1); }
  std::uint16_t data2() const { return highHalf(word1); }
  std::uint16_t data3() const { return lowHalf(word2); }
  std::uint16_t data4() const { return highHalf(word2); }

  friend bool operator==(const Frame&, const Frame&) = default;
};

// The id byte as it crosses the wire: the id's bits 1..6 and word1's bit 0.
inline std::uint8_t idByteOf(const Frame& frame) {
  return static_cast<std::uint8_t>((frame.id & 0x7E) | (static_cast<std::uint32_t>(frame.word1) & 1));
}

// Checksum over bytes 1..10: each byte plus 0x2B (mod 256), all ten XORed, low 7 bits kept.
std::uint8_t frameChecksum(const std::uint8_t* bytes);

FrameBytes encodeFrame(std::uint8_t id, std::int32_t word1, std::int32_t word2);
inline FrameBytes encodeFrame(const Frame& frame) {
  return encodeFrame(frame.id, frame.word1, frame.word2);
}

// A frame is valid when it starts with F0, ends with F7 and carries the right checksum.
enum class FrameFault { None, BadStart, BadEnd, BadChecksum };
FrameFault checkFrame(const std::uint8_t* bytes);

// The id and words that bytes 1..10 carry, whether or not the frame is valid (the protocol
// trace shows what a refused frame said).
Frame unpackFrame(const std::uint8_t* bytes);

// The frame, when it is valid. Anything else yields nothing: the receive path drops it.
std::optional<Frame> decodeFrame(const std::uint8_t* bytes);
inline std::optional<Frame> decodeFrame(const FrameBytes& bytes) {
  return decodeFrame(bytes.data());
}

}  // namespace quelin
