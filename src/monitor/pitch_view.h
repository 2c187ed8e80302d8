#pragma once

#include "monitor/pitch_bitmap.h"
#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// The pitch input view as the window holds it: its state and its bitmap, as wide as the panel
// that shows it.
struct PitchView {
  explicit PitchView(int width) : bitmap(width) {}

  PitchViewState state;
  PitchBitmap bitmap;
};

}  // namespace quelin::monitor
