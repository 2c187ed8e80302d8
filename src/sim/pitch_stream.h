#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The pitch stream's time-base rate (Data3 of cmdSetMode mode 2) of the slowest time base,
// "1s/div": at this rate and below the instrument sends roll columns, one per kColumnTime;
// above it snapshots of kSnapshotItems items, each item spanning kColumnTime x 59 / rate of the
// signal (the four time bases thus show 1 s, 50 ms, 5 ms and 0.5 ms per 111 columns).
inline constexpr std::uint16_t kRollRate = 59;
inline constexpr std::chrono::milliseconds kColumnTime{10};
inline constexpr std::size_t kSnapshotItems = 128;
inline constexpr std::size_t kItemsPerFrame = 4;
inline constexpr std::size_t kSnapshotFrames = 1 + kSnapshotItems / kItemsPerFrame;

// The beat (audio) frequency of the pitch input at `at`, in Hz: it wanders, like a hand moving
// along the pitch antenna, from 50 Hz up to 3 kHz and back over half a minute.
double beatFrequencyAt(std::chrono::nanoseconds at);

// The period count N the pitch frames carry for a beat of `beatHz`. The program computes the
// beat back from it with the instrument's clock reply (cmdReadClock) as
// refClock / referenceDivider / 2 - 8192 x refClock / N, so N is worked out from the same clock
// and divider. 0, the program's "no signal", when the instrument has no pitch signal
// (pitchPeriodCount 0 or less) or no clock.
std::uint32_t periodCountFor(const InstrumentState& state, double beatHz);

// One roll column at `at`: Data1 the pitch value (1/256 semitone), Data2 the lowest row (low
// byte) and highest row (high byte) the signal reached in the column's time, rows 0..255 being
// the 12-bit signal / 16; word 2 N.
FrameBytes pitchColumn(InstrumentState& state, std::chrono::nanoseconds at);

// One snapshot at `at` for the time-base rate: a header (word 1 the pitch value, word 2 N) and
// kSnapshotItems items of lowest | highest row << 8, four to a frame.
std::vector<FrameBytes> pitchSnapshot(InstrumentState& state, std::chrono::nanoseconds at, std::uint16_t rate);

}  // namespace quelin::sim
