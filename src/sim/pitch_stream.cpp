#include "sim/pitch_stream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "protocol/stream_ids.h"

namespace quelin::sim {

namespace {

constexpr double kLowestBeat = 50.0;
constexpr double kHighestBeat = 3000.0;
constexpr double kWanderSeconds = 30.0;

// The signal: 12 bits around the middle, shown in rows of 16.
constexpr double kSignalMiddle = 2048.0;
constexpr double kSignalAmplitude = 1600.0;
constexpr double kValuesPerRow = 16.0;
constexpr double kHighestRow = 255.0;

// N from the beat: v = 8192 x refClock / N is the variable oscillator, the beat is the
// reference oscillator refClock / divider / 2 minus v.
constexpr double kPeriodCountScale = 8192.0;
constexpr std::uint32_t kNoDivider = 0x7FFF7FFF;  // what the program puts for a divider of 0

// Pitch values in 1/256 semitone, 69 being A at 440 Hz.
constexpr double kSemitoneSteps = 256.0;
constexpr double kMidiA = 69.0;
constexpr double kA = 440.0;

constexpr unsigned kHighRowShift = 8;

struct RowRange {
  std::uint8_t low = 0;
  std::uint8_t high = 0;
  std::uint16_t packed() const { return static_cast<std::uint16_t>(low | high << kHighRowShift); }
};

// Whether a point at `where` + whole turns lies within [start, end] (turns).
bool reaches(double start, double end, double where) {
  return std::ceil(start - where) + where <= end;
}

// The least and greatest of sin over the phases start .. start + span (turns).
std::pair<double, double> sineRange(double start, double span) {
  if (span >= 1.0) {
    return {-1.0, 1.0};
  }
  const double end = start + span;
  const double a = std::sin(2 * std::numbers::pi * start);
  const double b = std::sin(2 * std::numbers::pi * end);
  const double least = reaches(start, end, 0.75) ? -1.0 : std::min(a, b);
  const double greatest = reaches(start, end, 0.25) ? 1.0 : std::max(a, b);
  return {least, greatest};
}

std::uint8_t rowOf(double unit, double amplitude) {
  const double row = std::floor((kSignalMiddle + amplitude * unit) / kValuesPerRow);
  return static_cast<std::uint8_t>(std::clamp(row, 0.0, kHighestRow));
}

// The rows the signal covers while its phase moves on by `span` turns (without a signal, the
// middle row); the phase is kept for the next item.
RowRange nextItem(double& phase, double span, bool signal) {
  const double amplitude = signal ? kSignalAmplitude : 0.0;
  const auto [least, greatest] = sineRange(phase, span);
  phase = std::fmod(phase + span, 1.0);
  return {rowOf(least, amplitude), rowOf(greatest, amplitude)};
}

std::int32_t pitchValueOf(double beatHz) {
  return static_cast<std::int32_t>(std::lround((kMidiA + 12.0 * std::log2(beatHz / kA)) * kSemitoneSteps));
}

double secondsOf(std::chrono::nanoseconds time) {
  return std::chrono::duration<double>(time).count();
}

}  // namespace

double beatFrequencyAt(std::chrono::nanoseconds at) {
  const double rise = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * secondsOf(at) / kWanderSeconds);
  return kLowestBeat * std::pow(kHighestBeat / kLowestBeat, rise);
}

std::uint32_t periodCountFor(const InstrumentState& state, double beatHz) {
  const auto clock = static_cast<double>(static_cast<std::int32_t>(state.clockCount));
  if (state.pitchPeriodCount <= 0 || clock <= 0) {
    return 0;
  }
  const double divider = state.referenceDivider != 0 ? state.referenceDivider : kNoDivider;
  const double reference = clock / divider * 0.5;
  // A clock too slow for the beat: the beat shrinks with it rather than turn negative.
  const double beat = std::min(beatHz, reference / 2);
  const double count = std::round(kPeriodCountScale * clock / (reference - beat));
  return static_cast<std::uint32_t>(std::min(count, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

FrameBytes pitchColumn(InstrumentState& state, std::chrono::nanoseconds at) {
  const double beat = beatFrequencyAt(at);
  const std::uint32_t count = periodCountFor(state, beat);
  const RowRange rows = nextItem(state.stream.beatPhase, beat * secondsOf(kColumnTime), count != 0);
  return encodeFrame(stream::kPitchColumn, wordFromHalves(pitchValueOf(beat), rows.packed()),
                     static_cast<std::int32_t>(count));
}

std::vector<FrameBytes> pitchSnapshot(InstrumentState& state, std::chrono::nanoseconds at, std::uint16_t rate) {
  const double beat = beatFrequencyAt(at);
  const std::uint32_t count = periodCountFor(state, beat);
  const double itemSeconds = secondsOf(kColumnTime) * kRollRate / std::max(rate, kRollRate);
  const double span = beat * itemSeconds;
  std::vector<FrameBytes> frames{
      encodeFrame(stream::kPitchSnapshotHeader, pitchValueOf(beat), static_cast<std::int32_t>(count))};
  for (std::size_t frame = 1; frame < kSnapshotFrames; ++frame) {
    std::uint16_t items[kItemsPerFrame];
    for (auto& item : items) {
      item = nextItem(state.stream.beatPhase, span, count != 0).packed();
    }
    frames.push_back(
        encodeFrame(stream::kSamples, wordFromHalves(items[0], items[1]), wordFromHalves(items[2], items[3])));
  }
  return frames;
}

}  // namespace quelin::sim
