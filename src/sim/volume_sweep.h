#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"
#include "sim/command_handlers.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// Samples in one sweep of the volume input: half a cycle of the antenna's drive. The program
// mirrors every second sweep to show the whole cycle.
inline constexpr std::uint16_t kSweepLength = 128;
inline constexpr std::size_t kSamplesPerFrame = 4;
inline constexpr std::size_t kSweepFrames = 1 + (kSweepLength + kSamplesPerFrame - 1) / kSamplesPerFrame;

// One sweep of the volume input as it is at `at` on the signals' clock: a sweep header (the
// length, the phase delay with its complement, the two level marks) and the samples, four to a
// frame. Every header is counted, and the faulty one of StreamFaults gets a wrong complement.
std::vector<FrameBytes> volumeSweep(InstrumentState& state, std::chrono::nanoseconds at);

// The signed samples of a sweep at `at`. The antenna rings after each edge of its drive and the
// ringing carries over, inverted, into the next half cycle; the sweep's highest crest lies where
// the program's sampling column falls at the optimal delays 10..11. The amplitude follows a hand
// that approaches the antenna and leaves it again over a few seconds.
std::vector<std::int16_t> volumeSamples(std::chrono::nanoseconds at);

// cmdSetPhaseDelay: Data2 = d + 256 x (d XOR 0xFF). A delay whose complement is wrong came
// damaged and is ignored. No answer: the sweep headers report the delay.
Replies setPhaseDelay(InstrumentState& state, const ReceivedCommand& command);

}  // namespace quelin::sim
