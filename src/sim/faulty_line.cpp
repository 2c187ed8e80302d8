/*
 * Applies the configured `Faults` to the instrument's reply frames. `pass` decides for each frame
 * whether it is lost or gets a damaged checksum. `toBytes` and `toMessages` collect the frames
 * that survive, and `toBytes` can also put noise before each one. One seeded generator serves both
 * the drops and the noise.
 */
#include "sim/faulty_line.h"

namespace quelin::sim {

namespace {

constexpr std::size_t kChecksumIndex = 11;
constexpr std::uint8_t kChecksumBits = 0x7F;
constexpr std::uint8_t kChecksumDamage = 0x55;  // any non-zero 7-bit pattern makes it wrong
constexpr std::uint32_t kMaxGarbageBytes = 5;

}  // namespace

FaultyLine::FaultyLine(Faults faults) : faults_(faults), random_(faults.seed) {}

std::optional<FrameBytes> FaultyLine::pass(const FrameBytes& frame) {
  // A silent line returns before counting or drawing, so `framesOffered_` does not advance.
  if (faults_.silent) {
    return std::nullopt;
  }
  // Lost frames count too, so `dropReplyEvery` and `corruptChecksumEvery` share one numbering of
  // offered frames.
  ++framesOffered_;
  // Draw for every frame, so that the drops of a seed do not depend on the other settings.
  const bool unlucky = random_.unit() < faults_.dropProbability;
  if (isEveryNth(framesOffered_, faults_.dropReplyEvery) || unlucky) {
    return std::nullopt;
  }
  FrameBytes out = frame;
  if (isEveryNth(framesOffered_, faults_.corruptChecksumEvery)) {
    // The mask keeps the damaged checksum a 7-bit value, like the correct one.
    out[kChecksumIndex] = static_cast<std::uint8_t>((out[kChecksumIndex] ^ kChecksumDamage) & kChecksumBits);
  }
  return out;
}

void FaultyLine::appendGarbage(std::vector<std::uint8_t>& out) {
  // Between 1 and `kMaxGarbageBytes` bytes are drawn for each frame.
  const std::uint32_t count = random_.between(1, kMaxGarbageBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto byte = static_cast<std::uint8_t>(random_.next());
    if (byte == kFrameStart) {
      byte = kFrameEnd;  // anything but a frame start
    }
    out.push_back(byte);
  }
}

std::vector<std::uint8_t> FaultyLine::toBytes(const std::vector<FrameBytes>& frames) {
  std::vector<std::uint8_t> out;
  for (const auto& frame : frames) {
    const auto passed = pass(frame);
    if (!passed) {
      continue;
    }
    if (faults_.garbageBetweenFrames) {
      // Noise goes before each surviving frame, never after the last one.
      appendGarbage(out);
    }
    out.insert(out.end(), passed->begin(), passed->end());
  }
  return out;
}

std::vector<FrameBytes> FaultyLine::toMessages(const std::vector<FrameBytes>& frames) {
  std::vector<FrameBytes> out;
  for (const auto& frame : frames) {
    if (const auto passed = pass(frame)) {
      out.push_back(*passed);
    }
  }
  return out;
}

}  // namespace quelin::sim
