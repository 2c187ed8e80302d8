/*
 * Draws the window's fixed pictures straight onto canvases: the signal-path schematic of boxes,
 * arrows and the two antennas, the tuning scale with its ticks and labels, and the warning icon.
 * Every picture starts by filling its whole canvas with the window colour, so redrawing replaces
 * it. Positions come from the layout constants of main_window_controls.h, and text is drawn with
 * the small bitmap font defined here. drawDesignPictures hands each picture to its image control.
 */
#include "form/artwork.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "form/main_window_controls.h"

namespace quelin::artwork {

namespace {

// The classic sixteen-colour palette, the pictures' only colours besides the window colour.
constexpr Color kNavy{0, 0, 128};
constexpr Color kTeal{0, 128, 128};
constexpr Color kGrey{128, 128, 128};
constexpr Color kSilver{192, 192, 192};
constexpr Color kRed{255, 0, 0};
constexpr Color kYellow{255, 255, 0};

// kFrame is the outline thickness of a shadowed box; kShadow is how far its shadow is offset right
// and down.
constexpr int kFrame = 2;
constexpr int kShadow = 3;

// --- Small drawing helpers over the core's canvas ---

void frame(Canvas& canvas, const Rect& r, Color color, int thickness) {
  // All four strips lie inside `r`, so an outline never grows the box; the corners are painted
  // twice.
  canvas.fillRect(r.left, r.top, r.right(), r.top + thickness, color);
  canvas.fillRect(r.left, r.bottom() - thickness, r.right(), r.bottom(), color);
  canvas.fillRect(r.left, r.top, r.left + thickness, r.bottom(), color);
  canvas.fillRect(r.right() - thickness, r.top, r.right(), r.bottom(), color);
}

// A filled box with an outline and a drop shadow to the lower right.
void shadowedBox(Canvas& canvas, const Rect& r, Color fill, Color outline) {
  // The shadow goes down first so the box covers all of it but an L-shaped strip kShadow wide
  // along the right and bottom.
  canvas.fillRect(r.left + kShadow, r.top + kShadow, r.right() + kShadow, r.bottom() + kShadow, kGrey);
  canvas.fillRect(r.left, r.top, r.right(), r.bottom(), fill);
  frame(canvas, r, outline, kFrame);
}

// A filled isosceles triangle: its tip at (tipX, tipY), its base `length` pixels away in the
// direction (dx, dy) (one of the four axis directions), `halfWidth` pixels each side.
void arrowHead(Canvas& canvas, int tipX, int tipY, int dx, int dy, int length, int halfWidth, Color color) {
  for (int step = 0; step < length; ++step) {
    const int spread = step * halfWidth / length;
    const int x = tipX + dx * step;
    const int y = tipY + dy * step;
    if (dx == 0) {
      canvas.fillRect(x - spread, y, x + spread + 1, y + 1, color);
    } else {
      canvas.fillRect(x, y - spread, x + 1, y + spread + 1, color);
    }
  }
}

// A vertical signal arrow from (x, fromY) down to its tip at (x, toY).
void arrowDown(Canvas& canvas, int x, int fromY, int toY, Color color) {
  constexpr int kHead = 8;
  // The two-pixel shaft stops where the head's base row begins; the tip sits at toY - 1, so the
  // arrow ends just above toY (for the schematic, just above the output box's top edge).
  canvas.fillRect(x - 1, fromY, x + 1, toY - kHead + 1, color);
  arrowHead(canvas, x, toY - 1, 0, -1, kHead, 5, color);
}

// A horizontal signal arrow from fromX to its tip at toX (either direction).
void arrowAcross(Canvas& canvas, int fromX, int toX, int y, Color color) {
  constexpr int kHead = 8;
  const int direction = toX > fromX ? 1 : -1;
  // The shaft ends kHead - 1 pixels before the tip; taking min and max lets one fillRect serve
  // both directions, and the tip is placed one pixel short of toX so it touches, rather than
  // covers, the target's edge.
  const int shaftEnd = toX - direction * (kHead - 1);
  canvas.fillRect(std::min(fromX, shaftEnd), y - 1, std::max(fromX, shaftEnd) + 1, y + 1, color);
  arrowHead(canvas, toX - direction, y, -direction, 0, kHead, 5, color);
}

// An elliptical ring `thickness` pixels wide around its centre.
void ellipseRing(Canvas& canvas, int cx, int cy, int rx, int ry, int thickness, Color color) {
  // A pixel is set when its centre (hence the + 0.5) lies inside the outer ellipse and outside the
  // inner one; the loops scan the bounding box widened by the thickness.
  const double outerX = rx + thickness / 2.0;
  const double outerY = ry + thickness / 2.0;
  const double innerX = rx - thickness / 2.0;
  const double innerY = ry - thickness / 2.0;
  for (int y = cy - ry - thickness; y <= cy + ry + thickness; ++y) {
    for (int x = cx - rx - thickness; x <= cx + rx + thickness; ++x) {
      const double px = x - cx + 0.5;
      const double py = y - cy + 0.5;
      const double outer = (px * px) / (outerX * outerX) + (py * py) / (outerY * outerY);
      const double inner = (px * px) / (innerX * innerX) + (py * py) / (innerY * innerY);
      if (outer <= 1.0 && inner >= 1.0) {
        canvas.setPixel(x, y, color);
      }
    }
  }
}

// Integer test on each offset: a pixel belongs to the disc when x² + y² ≤ radius².
void filledCircle(Canvas& canvas, int cx, int cy, int radius, Color color) {
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      if (x * x + y * y <= radius * radius) {
        canvas.setPixel(cx + x, cy + y, color);
      }
    }
  }
}

// --- The 3 x 5 font: five rows of three bits, the high bit on the left ---

struct Glyph {
  char ch;
  std::array<std::uint8_t, 5> rows;
};

// Each character advances one column more than its width, leaving a one-pixel gap at scale 1.
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kGlyphAdvance = kGlyphWidth + 1;

constexpr std::array<Glyph, 15> kGlyphs{{
    {'0', {7, 5, 5, 5, 7}},
    {'1', {2, 6, 2, 2, 7}},
    {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}},
    {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}},
    {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}},
    {'+', {0, 2, 7, 2, 0}},
    {'-', {0, 0, 7, 0, 0}},
    {'L', {4, 4, 4, 4, 7}},
    {'O', {7, 5, 5, 5, 7}},
    {'W', {5, 5, 7, 7, 5}},
}};

// Linear search over the fifteen glyphs; any other character gives nullptr.
const Glyph* findGlyph(char ch) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.ch == ch) {
      return &glyph;
    }
  }
  return nullptr;
}

// Column 0 reads bit 2, so the high bit is drawn on the left; each set bit becomes a scale × scale
// square.
void drawGlyph(Canvas& canvas, int left, int top, const Glyph& glyph, Color color, int scale) {
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      if ((glyph.rows[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - column)) & 1) {
        const int x = left + column * scale;
        const int y = top + row * scale;
        canvas.fillRect(x, y, x + scale, y + scale, color);
      }
    }
  }
}

// --- The schematic's parts ---

void drawLoopAntenna(Canvas& canvas) {
  // A three-pixel ring, then a signal arrow from just right of the ring to the volume ADC box's
  // left edge.
  ellipseRing(canvas, kLoopCentreX, kAntennaLineY, kLoopRadiusX, kLoopRadiusY, 3, kTeal);
  arrowAcross(canvas, kLoopCentreX + kLoopRadiusX + 1, kVolumeAdcBox.left, kAntennaLineY, kNavy);
}

void drawRodAntenna(Canvas& canvas) {
  // The rod and its knob are drawn black one pixel larger, then teal over it, leaving a one-pixel
  // black outline; the grey mount is 18 × 10 pixels starting 4 above the antenna line.
  constexpr int kHalfRod = 2;
  constexpr int kMountHalfWidth = 9;
  constexpr int kMountHeight = 10;
  canvas.fillRect(kRodX - kHalfRod - 1, kRodTop, kRodX + kHalfRod + 2, kAntennaLineY, colors::kBlack);
  canvas.fillRect(kRodX - kHalfRod, kRodTop, kRodX + kHalfRod + 1, kAntennaLineY, kTeal);
  filledCircle(canvas, kRodX, kRodTop, 5, colors::kBlack);
  filledCircle(canvas, kRodX, kRodTop, 4, kTeal);
  canvas.fillRect(kRodX - kMountHalfWidth, kAntennaLineY - 4, kRodX + kMountHalfWidth, kAntennaLineY - 4 + kMountHeight,
                  kGrey);
  frame(canvas, {kRodX - kMountHalfWidth, kAntennaLineY - 4, 2 * kMountHalfWidth, kMountHeight}, colors::kBlack, 1);
  // The tip stops at the variable box's right edge plus kShadow, so it clears that box's drop
  // shadow.
  arrowAcross(canvas, kRodX - kMountHalfWidth - 1, kVariableBox.right() + kShadow, kAntennaLineY, kNavy);
}

// A small square wave beside the reference arrow: the clock the label next to it reports.
void drawClockSymbol(Canvas& canvas, int left, int top) {
  // Two periods of a square wave, each low step, rising edge, high step, falling edge: 20 pixels
  // wide and 9 tall.
  constexpr int kStep = 5;
  constexpr int kHeight = 8;
  int x = left;
  for (int period = 0; period < 2; ++period) {
    canvas.fillRect(x, top + kHeight, x + kStep, top + kHeight + 1, kNavy);
    canvas.fillRect(x + kStep, top, x + kStep + 1, top + kHeight + 1, kNavy);
    canvas.fillRect(x + kStep, top, x + 2 * kStep, top + 1, kNavy);
    canvas.fillRect(x + 2 * kStep, top, x + 2 * kStep + 1, top + kHeight + 1, kNavy);
    x += 2 * kStep;
  }
}

int boxCentreX(const Rect& box) {
  return box.left + box.width / 2;
}

}  // namespace

// Counts every character, drawable or not, and drops the trailing gap: "-50" at scale 2 is (3 × 4
// − 1) × 2 = 22 pixels; an empty string is 0.
int textWidth(const char* text, int scale) {
  int characters = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    ++characters;
  }
  return characters == 0 ? 0 : (characters * kGlyphAdvance - 1) * scale;
}

int drawText(Canvas& canvas, int left, int top, const char* text, Color color, int scale) {
  int x = left;
  for (const char* p = text; *p != '\0'; ++p) {
    // Characters without a glyph still advance, leaving a blank of one character.
    if (const Glyph* glyph = findGlyph(*p)) {
      drawGlyph(canvas, x, top, *glyph, color, scale);
    }
    x += kGlyphAdvance * scale;
  }
  // Returns the width without the trailing gap, which x - left would include.
  return textWidth(text, scale);
}

void drawSchematic(Canvas& canvas) {
  // Each input box's arrow starts below its shadow and ends at the output box's top; the antennas
  // come last so their arrows lie over the boxes.
  canvas.fill(colors::kButtonFace);
  shadowedBox(canvas, kBody, kSilver, colors::kBlack);
  for (const Rect* box : {&kVolumeAdcBox, &kReferenceBox, &kVariableBox}) {
    shadowedBox(canvas, *box, colors::kWhite, kNavy);
    arrowDown(canvas, boxCentreX(*box), box->bottom() + kShadow, kOutputBox.top, kNavy);
  }
  shadowedBox(canvas, kOutputBox, colors::kWhite, kNavy);
  // The two halves of the output box: volume output on the left, beat frequency on the right.
  const int middle = boxCentreX(kOutputBox);
  // A one-pixel silver divider, inset 10 pixels from the box's top and bottom.
  canvas.fillRect(middle, kOutputBox.top + 10, middle + 1, kOutputBox.bottom() - 10, kSilver);
  // Placed 8 pixels right of the reference box's centre and 24 below it, beside that box's arrow.
  drawClockSymbol(canvas, boxCentreX(kReferenceBox) + 8, kReferenceBox.bottom() + 24);
  drawLoopAntenna(canvas);
  drawRodAntenna(canvas);
}

void drawTuningScale(Canvas& canvas) {
  constexpr int kBaseline = kScaleHeight - 2;
  constexpr int kMinorTick = 3;
  constexpr int kMajorTick = 7;
  constexpr int kCentreTick = 12;
  constexpr int kLabelTop = 2;
  constexpr int kLabelScale = 2;
  // Maps −100 .. +100 percent to ±75 pixels around the centre; C++ division truncates toward zero,
  // so −50 gives −37.
  const auto xForPercent = [](int percent) { return kScaleCentreX + percent * 3 / 4; };

  canvas.fill(colors::kButtonFace);
  canvas.fillRect(xForPercent(-100), kBaseline, xForPercent(100) + 1, kBaseline + 2, colors::kBlack);
  for (int percent = -100; percent <= 100; percent += 5) {
    // 41 ticks, one every 5 percent: 12 pixels high at 0, 7 at each multiple of 25, 3 elsewhere.
    const int height = percent == 0 ? kCentreTick : (percent % 25 == 0 ? kMajorTick : kMinorTick);
    const int x = xForPercent(percent);
    canvas.fillRect(x, kBaseline - height, x + 1, kBaseline, colors::kBlack);
  }
  for (const auto& [percent, text] : {std::pair{-50, "-50"}, std::pair{0, "0"}, std::pair{50, "+50"}}) {
    const int width = textWidth(text, kLabelScale);
    // Each label is centred over its tick: "-50" at scale 2 is 22 wide, so it starts 11 pixels
    // left of it.
    drawText(canvas, xForPercent(percent) - width / 2, kLabelTop, text, colors::kBlack, kLabelScale);
  }
  // The end mark: past the right end the circuit is tuned too low to follow.
  constexpr int kEndMarkX = 163;
  // The red mark rises as high as the centre tick and reaches through the baseline.
  canvas.fillRect(kEndMarkX, kBaseline - kCentreTick, kEndMarkX + 2, kBaseline + 2, kRed);
  drawText(canvas, kEndMarkX + 4, kBaseline - kGlyphHeight - 1, "LOW", kRed);
}

void drawDesignPictures(MainWindowControls& window) {
  drawSchematic(*window.Image2.canvas());
  drawTuningScale(*window.Image3.canvas());
  // Both image controls get the same scale.
  drawTuningScale(*window.Image1.canvas());
  drawWarningIcon(*window.Image6.canvas());
}

void drawWarningIcon(Canvas& canvas) {
  // The smaller side is used, so the icon stays square in the canvas's top-left corner.
  const int size = std::min(canvas.width(), canvas.height());
  const int centre = size / 2;
  const int top = 1;
  const int bottom = size - 2;
  const auto triangle = [&](int inset, Color color) {
    const int height = bottom - top - 2 * inset;
    for (int row = 0; row <= height; ++row) {
      // max(height, 1) keeps the division defined when a tiny canvas leaves no height; with size
      // 32 the black triangle's last row has spread 15, covering x 0 .. 31.
      const int spread = row * (centre - 1 - 2 * inset) / std::max(height, 1);
      const int y = top + 2 * inset + row;
      canvas.fillRect(centre - spread - 1, y, centre + spread + 1, y + 1, color);
    }
  };
  canvas.fill(colors::kButtonFace);
  triangle(0, colors::kBlack);
  // The yellow triangle starts two rows lower and narrows by two pixels per side, leaving a black
  // border along the top and sides.
  triangle(1, kYellow);
  // The stroke scales with the icon, at least one pixel: for size 32 it is 2, giving a bar over
  // rows 9 .. 20 and a 4-pixel dot at rows 24 .. 27.
  const int stroke = std::max(size / 16, 1);
  canvas.fillRect(centre - stroke, size * 3 / 10, centre + stroke, size * 2 / 3, colors::kBlack);
  canvas.fillRect(centre - stroke, size * 3 / 4, centre + stroke, size * 3 / 4 + 2 * stroke, colors::kBlack);
}

}  // namespace quelin::artwork
