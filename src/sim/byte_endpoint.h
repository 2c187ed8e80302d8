#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/frame_assembler.h"
#include "sim/faulty_line.h"
#include "sim/instrument.h"

namespace quelin::sim {

// The instrument as a byte stream, as it sits at the far end of a serial line: bytes in, reply
// bytes out (after the line's faults). Bytes may arrive in any chunks; partial frames wait for
// the rest. Not thread-safe: one owner feeds and polls it.
class ByteEndpoint {
 public:
  explicit ByteEndpoint(Instrument instrument = Instrument{}, Faults faults = {});

  // Takes n received bytes; returns the bytes the instrument sends back for the frames they
  // completed.
  std::vector<std::uint8_t> feed(const std::uint8_t* data, std::size_t n);
  std::vector<std::uint8_t> feed(const std::vector<std::uint8_t>& bytes) { return feed(bytes.data(), bytes.size()); }

  // Stream output due after `elapsed` more time.
  std::vector<std::uint8_t> poll(std::chrono::nanoseconds elapsed);

  Instrument& instrument() { return instrument_; }
  const Instrument& instrument() const { return instrument_; }

 private:
  Instrument instrument_;
  FaultyLine line_;
  FrameAssembler assembler_;
};

}  // namespace quelin::sim
