/*
 * Paints the marker strip under a tuning scale: a black base, a red zone along the top right of
 * centre, and a three-line green marker. Clearing repaints the same area in a given colour.
 */
#include "monitor/tuning_marker.h"

namespace quelin::monitor {

namespace {

constexpr int kStripLeft = 4;
constexpr int kZoneHeight = 2;
constexpr Color kZoneRed{255, 0, 0};

}  // namespace

void drawTuningMarker(Canvas& strip, int offset) {
  strip.fillRect(kStripLeft, 0, kMarkerStripRight, kMarkerStripHeight, colors::kBlack);
  strip.fillRect(kMarkerCentre + 1, 0, kMarkerStripRight, kZoneHeight, kZoneRed);
  const int x = kMarkerCentre + offset;
  strip.line(x, 0, x, kMarkerStripHeight, colors::kLime);
  // The side lines start below the red zone, and only the centre line crosses it.
  strip.line(x - 1, kZoneHeight, x - 1, kMarkerStripHeight, colors::kLime);
  strip.line(x + 1, kZoneHeight, x + 1, kMarkerStripHeight, colors::kLime);
}

void clearTuningMarker(Canvas& strip, Color background) {
  strip.fillRect(kStripLeft, 0, kMarkerStripRight, kMarkerStripHeight, background);
}

}  // namespace quelin::monitor
