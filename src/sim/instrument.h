#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "protocol/frame.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The emulated instrument: takes the program's frames and answers as the instrument would.
// Pure protocol logic: no clock of its own and no I/O; time passes as poll() is told, and the
// line's faults are FaultyLine's. Not thread-safe; one owner feeds it.
class Instrument {
 public:
  Instrument() = default;
  explicit Instrument(InstrumentState state) : state_(std::move(state)) {}

  // The frames the instrument sends back for one frame it received: none for a broken frame, a
  // data frame other than the last of a whole block, a command that has no reply, or any frame
  // while it is silent (restarting or hung); a stored-data request is answered with a whole
  // chunk (65 frames).
  std::vector<FrameBytes> receive(const FrameBytes& frame);

  // Lets `elapsed` pass (which may end a silence); returns the unsolicited frames (the live
  // streams cmdSetMode modes 1 and 2 start) that became due meanwhile, at most what the line
  // carries in that time with room left for replies. Deterministic: the same frames however
  // the time is cut up.
  std::vector<FrameBytes> poll(std::chrono::nanoseconds elapsed);

  InstrumentState& state() { return state_; }
  const InstrumentState& state() const { return state_; }

 private:
  InstrumentState state_;
};

}  // namespace quelin::sim
