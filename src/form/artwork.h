#pragma once

#include "model/canvas.h"
#include "model/control.h"

namespace quelin {
class MainWindowControls;
}

namespace quelin::artwork {

// The static pictures of the main window, drawn in code into the controls' canvases. They use
// the sixteen colours of the classic palette on the window colour, so that the labels and value
// panels laid over them read as part of the picture.

// The General Info schematic: where its parts lie, in picture pixels, so that the window layout
// can put each caption and value panel inside the part it belongs to.
inline constexpr int kSchematicWidth = 549;
inline constexpr int kSchematicHeight = 365;
inline constexpr Rect kBody{64, 96, 422, 232};
inline constexpr Rect kVolumeAdcBox{76, 110, 124, 62};
inline constexpr Rect kReferenceBox{212, 110, 124, 62};
inline constexpr Rect kVariableBox{348, 110, 124, 62};
inline constexpr Rect kOutputBox{112, 238, 326, 72};
// The rod antenna stands to the right of the body; the loop antenna hangs on its left.
inline constexpr int kRodX = 519;
inline constexpr int kRodTop = 40;
inline constexpr int kLoopCentreX = 34;
inline constexpr int kLoopRadiusX = 22;
inline constexpr int kLoopRadiusY = 30;
// The signal line from each antenna enters its box at this height.
inline constexpr int kAntennaLineY = 141;

// The tuning scale: 180 x 29, centre mark at x 81 (the centre of the marker strip drawn under
// it), one percent of detuning is three quarters of a pixel as on the strip.
inline constexpr int kScaleWidth = 180;
inline constexpr int kScaleHeight = 29;
inline constexpr int kScaleCentreX = 81;

// Draws every picture of the window's design into its canvas (which must exist).
void drawDesignPictures(MainWindowControls& window);

void drawSchematic(Canvas& canvas);
void drawTuningScale(Canvas& canvas);
void drawWarningIcon(Canvas& canvas);

// A tiny 3 x 5 pixel font for the scale numbers: digits, '+', '-', and the letters L, O, W.
// Returns the width drawn; unknown characters leave a gap.
int drawText(Canvas& canvas, int left, int top, const char* text, Color color, int scale = 1);
int textWidth(const char* text, int scale = 1);

}  // namespace quelin::artwork
