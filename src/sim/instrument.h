#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "protocol/frame.h"
#include "sim/block_receiver.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The emulated instrument: takes the program's frames and answers as the instrument would.
// Pure protocol logic: no time, no I/O and no faults (FaultyLine adds those). Not thread-safe;
// one owner feeds it.
class Instrument {
 public:
  Instrument() = default;
  explicit Instrument(InstrumentState state) : state_(std::move(state)) {}

  // The frames the instrument sends back for one frame it received: none for a broken frame, a
  // data frame other than the last of a whole block, or a command that has no reply; a
  // stored-data request is answered with a whole chunk (65 frames).
  std::vector<FrameBytes> receive(const FrameBytes& frame);

  // Unsolicited frames (streams) that became due during `elapsed` since the last poll.
  std::vector<FrameBytes> poll(std::chrono::nanoseconds elapsed);

  InstrumentState& state() { return state_; }
  const InstrumentState& state() const { return state_; }

 private:
  InstrumentState state_;
  BlockReceiver blockReceiver_;
};

}  // namespace quelin::sim
