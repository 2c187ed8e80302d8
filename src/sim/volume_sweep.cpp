#include "sim/volume_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "protocol/stream_ids.h"

namespace quelin::sim {

namespace {

// The antenna's response, in samples: where the drive's edge falls in the half cycle, the
// period of the ringing and the time in which it falls to 1/e.
constexpr double kEdgeAt = 110.0;
constexpr double kRingPeriod = 36.0;
constexpr double kRingDecay = 40.0;
// Earlier half cycles whose ringing still shows (e^-6 of it is left after six).
constexpr int kHalfCyclesRinging = 6;

// The hand: the amplitude is largest with the hand away and smallest with it near, over one
// approach and retreat.
constexpr double kHandSeconds = 8.0;
constexpr double kAmplitudeHandAway = 4400.0;
constexpr double kAmplitudeHandNear = 1200.0;

constexpr double kSampleMin = -4096.0;
constexpr double kSampleMax = 4095.0;
constexpr std::uint32_t kByteMask = 0xFF;
constexpr unsigned kDelayShift = 16;
constexpr unsigned kComplementShift = 24;
constexpr std::uint32_t kDamage = 0x01;  // any bit makes the complement wrong

double ringing(double samplesSinceEdge) {
  if (samplesSinceEdge < 0) {
    return 0.0;
  }
  return std::exp(-samplesSinceEdge / kRingDecay) * std::sin(2 * std::numbers::pi * samplesSinceEdge / kRingPeriod);
}

// The response to the alternating drive, at unit amplitude: each earlier edge drove the other
// way.
const std::array<double, kSweepLength>& sweepShape() {
  static const auto shape = [] {
    std::array<double, kSweepLength> out{};
    for (std::size_t i = 0; i < kSweepLength; ++i) {
      double sign = 1.0;
      for (int k = 0; k < kHalfCyclesRinging; ++k, sign = -sign) {
        out[i] += sign * ringing(static_cast<double>(i) + k * kSweepLength - kEdgeAt);
      }
    }
    return out;
  }();
  return shape;
}

double amplitudeAt(std::chrono::nanoseconds at) {
  const double seconds = std::chrono::duration<double>(at).count();
  const double away = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * seconds / kHandSeconds);
  return kAmplitudeHandNear + (kAmplitudeHandAway - kAmplitudeHandNear) * away;
}

FrameBytes sweepHeader(InstrumentState& state) {
  const std::uint32_t delay = state.phaseDelay;
  std::uint32_t complement = delay ^ kByteMask;
  if (isEveryNth(++state.volumeHeadersSent, state.streamFaults.badVolumeHeaderEvery)) {
    complement ^= kDamage;
  }
  const std::uint32_t word1 = kSweepLength | delay << kDelayShift | complement << kComplementShift;
  return encodeFrame(stream::kVolumeHeader, static_cast<std::int32_t>(word1),
                     wordFromHalves(state.levelMarkLow, state.levelMarkHigh));
}

}  // namespace

std::vector<std::int16_t> volumeSamples(std::chrono::nanoseconds at) {
  const double amplitude = amplitudeAt(at);
  std::vector<std::int16_t> samples;
  samples.reserve(kSweepLength);
  for (const double unit : sweepShape()) {
    samples.push_back(static_cast<std::int16_t>(std::clamp(std::round(amplitude * unit), kSampleMin, kSampleMax)));
  }
  return samples;
}

std::vector<FrameBytes> volumeSweep(InstrumentState& state, std::chrono::nanoseconds at) {
  std::vector<FrameBytes> frames{sweepHeader(state)};
  auto samples = volumeSamples(at);
  samples.resize(kSamplesPerFrame * (kSweepFrames - 1), 0);  // a short last frame is filled up
  for (std::size_t i = 0; i < samples.size(); i += kSamplesPerFrame) {
    frames.push_back(encodeFrame(stream::kSamples, wordFromHalves(samples[i], samples[i + 1]),
                                 wordFromHalves(samples[i + 2], samples[i + 3])));
  }
  return frames;
}

Replies setPhaseDelay(InstrumentState& state, const ReceivedCommand& command) {
  const std::uint32_t delay = command.data2 & kByteMask;
  const std::uint32_t complement = command.data2 >> 8;
  if (complement == (delay ^ kByteMask)) {
    state.phaseDelay = static_cast<std::uint8_t>(delay);
  }
  return {};
}

}  // namespace quelin::sim
