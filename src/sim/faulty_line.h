#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/frame.h"
#include "sim/faults.h"
#include "sim/seeded_random.h"

namespace quelin::sim {

// Turns the instrument's reply frames into what reaches the program: whole frames may be lost or
// arrive with a wrong checksum, and on a byte line noise may sit between frames. The noise never
// holds F0, so the program's assembler, which waits for F0 between frames, skips it without
// losing the frame that follows.
class FaultyLine {
 public:
  explicit FaultyLine(Faults faults = {});

  // For byte transports (serial line, pseudo-terminal): the bytes to send.
  std::vector<std::uint8_t> toBytes(const std::vector<FrameBytes>& frames);
  // For message transports (MIDI): one system-exclusive message per frame. Noise between frames
  // has no place there and is left out.
  std::vector<FrameBytes> toMessages(const std::vector<FrameBytes>& frames);

  const Faults& faults() const { return faults_; }

 private:
  std::optional<FrameBytes> pass(const FrameBytes& frame);
  void appendGarbage(std::vector<std::uint8_t>& out);

  Faults faults_;
  SeededRandom random_;
  std::uint64_t framesOffered_ = 0;
};

}  // namespace quelin::sim
