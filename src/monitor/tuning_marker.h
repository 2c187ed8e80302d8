#pragma once

#include "model/canvas.h"

namespace quelin::monitor {

// The marker strips under the two tuning scales (resonance on the volume page, the variable
// oscillator on the pitch page). The scale's centre mark is at x 81; the strip is painted anew
// at each update.
inline constexpr int kMarkerCentre = 81;
inline constexpr int kMarkerStripRight = 159;
inline constexpr int kMarkerStripHeight = 9;
inline constexpr int kMarkerReach = 75;

// Black strip from x 4, a red zone right of the centre along the top, and the green marker at
// `offset` from the centre: a full-height line with a shorter line on each side.
void drawTuningMarker(Canvas& strip, int offset);

// The strip without a marker: the area the marker paints, in the window's background colour.
void clearTuningMarker(Canvas& strip, Color background);

}  // namespace quelin::monitor
