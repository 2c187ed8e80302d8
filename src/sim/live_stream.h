#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The program renews its stream request every 16 ticks (160 ms); a stream that no request has
// renewed for this long stops by itself, as when the program went away without saying so.
inline constexpr std::chrono::seconds kStreamRenewalTimeout{1};
// A poll after a long pause sends no more than this much of the stream: a real instrument does
// not store up what it could not send, and a burst would crowd out the replies.
inline constexpr std::chrono::milliseconds kStreamCatchUp{100};

// How a stream form uses the line: one frame per slot, and the slots of one group (a sweep, a
// snapshot, a column). The busiest form takes 13 bytes every 6 ms, 2167 of the line's 3840
// bytes a second, which leaves room for a reply to a request on every 10 ms tick of the program.
struct StreamTiming {
  std::chrono::nanoseconds slot;
  std::uint32_t slotsPerGroup;
};
StreamTiming streamTiming(StreamForm form);

// cmdSetMode mode 1 (volume input) or mode 2 (pitch input, Data3 the time-base rate): starts the
// stream, or renews it if it runs already (a new form starts with a fresh group). With
// StreamFaults::noStreams nothing starts.
void requestStream(InstrumentState& state, std::uint16_t mode, std::uint16_t rate);

// Any other mode, a restart or the instrument's silence ends the stream.
void stopStream(InstrumentState& state);

// Lets `elapsed` pass on the instrument's clock and returns the stream frames whose slots ended
// meanwhile: the same frames however the time is cut into polls. The part of a slot left over
// waits for the next poll.
std::vector<FrameBytes> streamFramesDue(InstrumentState& state, std::chrono::nanoseconds elapsed);

}  // namespace quelin::sim
