#include "monitor/audio_frequency.h"

#include <cmath>

#include "model/number_text.h"

namespace quelin::monitor {

namespace {

constexpr float kFrequencyScale = 256.0f;
// With no signal the marker goes to the end of the scale.
constexpr float kNoSignalFrequency = 999999.875f;
constexpr const char* kNoFrequency = " - - - ";
constexpr double kLinearLimit = 100.0;
constexpr double kTopFrequency = 100000.0;
constexpr int kMarkerEnd = 75;

// Stores f; true when the history wrapped, with the sum of all 16 entries in `sum`.
bool remember(PitchViewState& view, float frequency, float& sum) {
  view.frequencyHistory[view.frequencyHistoryPos % PitchViewState::kHistoryLength] = frequency;
  if (++view.frequencyHistoryPos < PitchViewState::kHistoryLength) {
    return false;
  }
  view.frequencyHistoryPos = 0;
  sum = 0.0f;
  for (float entry : view.frequencyHistory) {
    sum += entry;
  }
  return true;
}

}  // namespace

std::optional<AudioFrequencyReading> noteAudioFrequency(PitchViewState& view, float beatFrequency) {
  float frequency = beatFrequency / kFrequencyScale;
  float sum = 0.0f;
  const bool wrapped = remember(view, frequency, sum);
  if (view.averageFrequency != 0) {
    if (!wrapped) {
      return std::nullopt;
    }
    frequency = sum / static_cast<float>(PitchViewState::kHistoryLength);
  }
  AudioFrequencyReading reading;
  if (beatFrequency != kNoPitchSignal) {
    reading.caption = fixedNotation(frequency, 8, 2) + " Hz";
  } else {
    reading.caption = kNoFrequency;
    frequency = kNoSignalFrequency;
  }
  reading.markerOffset = tuningMarkerOffsetFor(frequency);
  return reading;
}

int tuningMarkerOffsetFor(double frequency) {
  const int sign = frequency < 0 ? -1 : 1;
  const double magnitude = std::fabs(frequency);
  int offset = 0;
  if (!(magnitude <= kTopFrequency)) {  // also what is not a number at all
    offset = kMarkerEnd;
  } else if (magnitude <= kLinearLimit) {
    offset = static_cast<int>(std::trunc(0.2 * magnitude));
  } else {
    offset = static_cast<int>(std::trunc((std::log10(magnitude) - 2.0) * 18.0 + 20.0));
  }
  return -sign * offset;
}

}  // namespace quelin::monitor
