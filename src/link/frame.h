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

// The logical content of a frame. Only bits 1..6 of `id` travel; bit 0 of the id byte on the
// wire is bit 0 of word1.
struct Frame {
  std::uint8_t id = 0;
  std::int32_t word1 = 0;
  std::int32_t word2 = 0;

  std::uint16_t data1() const { return static_cast<std::uint16_t>(word1 & 0xFFFF); }
  std::uint16_t data2() const { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word1) >> 16); }
  std::uint16_t data3() const { return static_cast<std::uint16_t>(word2 & 0xFFFF); }
  std::uint16_t data4() const { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word2) >> 16); }
};

// What the receive side sees of a valid frame: the raw id byte (its bit 0 is word1's bit 0,
// and the stream classes look at its bits 1..5) and the two words.
struct DecodedFrame {
  std::uint8_t idByte = 0;
  std::int32_t word1 = 0;
  std::int32_t word2 = 0;

  // The id the session logic works with: the id byte without word1's bit 0.
  std::uint8_t id() const { return idByte & 0xFE; }
};

// Words from the four 16-bit halves as the console names them. Only data1 and data3 are
// masked; data2 and data4 lose their upper bits in the shift, so -1 gives 0xFFFF.
std::int32_t wordFromHalves(std::int32_t low, std::int32_t high);

// Checksum over bytes 1..10: each byte plus 0x2B (mod 256), all ten XORed, low 7 bits kept.
std::uint8_t frameChecksum(const std::uint8_t* bytes);

FrameBytes encodeFrame(std::uint8_t id, std::int32_t word1, std::int32_t word2);
inline FrameBytes encodeFrame(const Frame& frame) {
  return encodeFrame(frame.id, frame.word1, frame.word2);
}

// A frame is valid when it starts with F0, ends with F7 and carries the right checksum.
// Anything else yields nothing: the receive path drops it without a trace.
std::optional<DecodedFrame> decodeFrame(const std::uint8_t* bytes);
inline std::optional<DecodedFrame> decodeFrame(const FrameBytes& bytes) {
  return decodeFrame(bytes.data());
}

}  // namespace quelin
