#pragma once

#include <optional>
#include <string>

#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// A pitch frame's beat frequency (Hz x 256) that means "no pitch signal".
inline constexpr float kNoPitchSignal = 999999.0f;

// What the pitch page shows of the audio frequency: the "Audio Frequency" text and the tuning
// marker's offset from the scale's centre.
struct AudioFrequencyReading {
  std::string caption;
  int markerOffset = 0;
};

// Notes one frame's beat frequency in the 16-entry history. Nothing when the display keeps its
// value: at "1s/div" (averageFrequency set) it changes only when the history wraps, and then
// shows the average of the 16 entries; the other time bases show every frame.
std::optional<AudioFrequencyReading> noteAudioFrequency(PitchViewState& view, float beatFrequency);

// The marker offset for f Hz: linear up to 100 Hz (one pixel per 5 Hz), logarithmic above it
// (18 pixels per decade), 75 above 100 kHz; a positive frequency moves the marker left.
int tuningMarkerOffsetFor(double frequency);

}  // namespace quelin::monitor
