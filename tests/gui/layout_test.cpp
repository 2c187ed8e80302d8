/*
 * Checks the main window's layout model and its drawn artwork without showing a window. Each test
 * builds a MainWindowControls and walks all its controls, or named ones, against rules: children
 * inside their parents, siblings apart except for listed overlays, fixed design sizes and
 * positions, diagonal radio groups, schematic values inside their boxes, hidden table and service
 * areas. The rest sample pixels of the schematic, the tuning scales, the warning icon and the
 * pixel font. The layout tests collect every offending control into one list and report it in a
 * single QVERIFY2, so one run names all of them.
 */
#include "layout_test.h"

#include <QTest>
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "form/artwork.h"
#include "form/main_window_controls.h"

namespace quelin::gui::test {

namespace {

// The service controls need not lie inside their parent; they only have to start at or below this
// y.
constexpr int kServiceTop = 444;
// Colours compared through argb() with the canvases' pixels.
constexpr Color kTeal{0, 128, 128};
constexpr Color kSilver{192, 192, 192};
constexpr Color kRed{255, 0, 0};
constexpr Color kYellow{255, 255, 0};

// Checked by name: exempt from the parent rule, and required to fit under the narrowed window.
const std::set<std::string> kServiceControls{"Button12", "Button13", "Button15", "BitBtn1", "Edit19",
                                             "Edit22",   "Edit23",   "Edit24",   "Edit25",  "Edit26",
                                             "Edit28",   "Edit29",   "UpDown5",  "Memo5"};

// Controls laid over one another on purpose: the port text over the port list, the in-place
// editors over the parameter list (and over each other: only one kind shows at a time),
// "Mute" on the status panel, the firmware progress over the foot of the page control, the
// write-error notice over the table area.
const std::set<std::pair<std::string, std::string>> kOverlays{
    {"ComboBox5", "Edit31"},   {"ListBox1", "Edit27"}, {"ListBox1", "Edit32"},   {"ListBox1", "Edit33"},
    {"Edit27", "Edit32"},      {"Edit27", "Edit33"},   {"Panel26", "CheckBox2"}, {"PageControl1", "ProgressBar4"},
    {"TabControl1", "Panel23"}};

// Forms, timers, menus, menu items and tab sheets have no bounds to check; any other control
// counts only if it has a parent.
bool onScreen(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Form:
    case ControlKind::Timer:
    case ControlKind::PopupMenu:
    case ControlKind::MenuItem:
    case ControlKind::TabSheet:
      return false;
    default:
      return control.parent() != nullptr;
  }
}

// Strict comparisons on both axes: rectangles that only share an edge, where one's right() equals
// the other's left, do not count as overlapping.
bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Each pair is looked up both ways round, so the order within kOverlays does not matter.
bool deliberateOverlay(const Control& a, const Control& b) {
  // Everything on General Info lies on the schematic.
  if (a.name() == "Image2" || b.name() == "Image2") {
    return true;
  }
  return kOverlays.count({a.name(), b.name()}) > 0 || kOverlays.count({b.name(), a.name()}) > 0;
}

// Formats as name, left,top and width x height, e.g. "Edit19 (10,450 80x21)", for the failure
// messages.
QString describe(const Control& control) {
  const Rect& r = control.bounds();
  return QStringLiteral("%1 (%2,%3 %4x%5)")
      .arg(QString::fromStdString(control.name()))
      .arg(r.left)
      .arg(r.top)
      .arg(r.width)
      .arg(r.height);
}

// Edges may coincide: a rectangle equal to the outer one counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// Counts exact ARGB matches across the whole canvas.
int countPixels(const Canvas& canvas, Color color) {
  return static_cast<int>(std::count(canvas.pixels().begin(), canvas.pixels().end(), color.argb()));
}

}  // namespace

void LayoutTest::controlsLieInsideTheirParents() {
  const MainWindowControls window;
  QStringList outside;
  for (const Control* control : window.controls()) {
    if (!onScreen(*control)) {
      continue;
    }
    const Control& parent = *control->parent();
    const Rect& bounds = control->bounds();
    if (kServiceControls.count(control->name()) > 0) {
      if (bounds.top < kServiceTop) {
        outside << describe(*control) + QStringLiteral(" is not below the client area");
      }
      continue;
    }
    // Bounds are compared with a rectangle at 0,0 of the parent's size, so a child's bounds are
    // taken relative to its parent.
    const Rect client{0, 0, parent.width(), parent.height()};
    // A zero or negative width or height is reported as well as a control that sticks out.
    if (bounds.width <= 0 || bounds.height <= 0 || !inside(bounds, client)) {
      outside << describe(*control) + QStringLiteral(" in ") + describe(parent);
    }
  }
  QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void LayoutTest::siblingsDoNotOverlap() {
  const MainWindowControls window;
  QStringList clashes;
  const auto& controls = window.controls();
  // Each unordered pair is visited once, since j starts past i.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& a = *controls[i];
      const Control& b = *controls[j];
      // Only siblings are compared: both on screen, the same parent, and not a deliberate overlay.
      if (!onScreen(a) || !onScreen(b) || a.parent() != b.parent() || deliberateOverlay(a, b)) {
        continue;
      }
      if (overlaps(a.bounds(), b.bounds())) {
        clashes << describe(a) + QStringLiteral(" / ") + describe(b);
      }
    }
  }
  QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
}

void LayoutTest::keepsTheDesignSizes() {
  const MainWindowControls w;
  QCOMPARE(w.PageControl1.width(), 561);
  QCOMPARE(w.PageControl1.height(), 417);
  // Only Image2's size is fixed; its position is taken from its own bounds.
  QCOMPARE(w.Image2.bounds(), (Rect{w.Image2.bounds().left, w.Image2.bounds().top, 549, 365}));
  QCOMPARE(w.Panel24.bounds().top, 424);
  QCOMPARE(w.Panel26.bounds().top, 424);
  QCOMPARE(w.Panel27.bounds().top, 424);
  QCOMPARE(w.Panel24.width(), 85);
  QCOMPARE(w.Panel26.width(), 473);
  QCOMPARE(w.Panel27.width(), 269);
  QCOMPARE(w.ProgressBar4.width(), 545);
  // The progress bar must end at or above the status panels' top at 424.
  QVERIFY(w.ProgressBar4.bounds().bottom() <= 424);
  // Start-up puts these panels at the same places.
  QCOMPARE(w.Panel4.bounds().top, 272);
  QCOMPARE(w.Panel23.bounds().top, 296);
  // The zero mark of the parameter slider is computed from these two.
  QCOMPARE(w.Label49.bounds().top, 50);
  QCOMPARE(w.Label50.bounds().top, 172);
  // Every picture is shown at its own size.
  for (const Control* control : w.controls()) {
    // Any control that carries a canvas must be exactly the canvas's size.
    if (const Canvas* canvas = control->canvas()) {
      QVERIFY2(canvas->width() == control->width() && canvas->height() == control->height(),
               qPrintable(describe(*control)));
    }
  }
  // The in-place editors are placed at a row's top + 18: the list's rows start there.
  QCOMPARE(w.ListBox1.bounds().top + 2, 18);
  // Page changes size the status panel to end where "Mute" ends.
  QCOMPARE(w.CheckBox2.bounds().right(), w.Panel26.bounds().right());
}

// Each button in a group must lie strictly right of and strictly above the one before it.
void LayoutTest::voicesAndAttacksRiseDiagonally() {
  const MainWindowControls w;
  const std::vector<const Control*> voices{&w.RadioButton1, &w.RadioButton2,  &w.RadioButton3,  &w.RadioButton4,
                                           &w.RadioButton5, &w.RadioButton6,  &w.RadioButton7,  &w.RadioButton8,
                                           &w.RadioButton9, &w.RadioButton10, &w.RadioButton11, &w.RadioButton12};
  const std::vector<const Control*> attacks{&w.RadioButton27, &w.RadioButton28, &w.RadioButton29, &w.RadioButton30};
  for (const auto* group : {&voices, &attacks}) {
    for (std::size_t i = 1; i < group->size(); ++i) {
      const Rect& before = (*group)[i - 1]->bounds();
      const Rect& next = (*group)[i]->bounds();
      QVERIFY2(next.left > before.left && next.top < before.top, qPrintable(describe(*(*group)[i])));
    }
  }
}

void LayoutTest::schematicValuesLieInTheirBoxes() {
  const MainWindowControls w;
  const Rect& picture = w.Image2.bounds();
  // Boxes are given relative to the picture; adding Image2's left and top puts them in the
  // coordinates of the labels' and panels' bounds.
  const auto onPicture = [&picture](const Rect& box) {
    return Rect{picture.left + box.left, picture.top + box.top, box.width, box.height};
  };
  const Rect& out = artwork::kOutputBox;
  // The output box is split into halves by integer division; with an odd width such as 101 both
  // halves are 50 wide and the last column belongs to neither.
  const Rect outLeft{out.left, out.top, out.width / 2, out.height};
  const Rect outRight{out.left + out.width / 2, out.top, out.width / 2, out.height};
  const std::vector<std::pair<std::pair<const Control*, const Control*>, Rect>> boxes{
      {{&w.Label39, &w.Panel13}, artwork::kVolumeAdcBox},
      {{&w.Label40, &w.Panel14}, artwork::kReferenceBox},
      {{&w.Label41, &w.Panel15}, artwork::kVariableBox},
      {{&w.Label42, &w.Panel16}, outLeft},
      {{&w.Label43, &w.Panel17}, outRight},
  };
  // Both the label and the panel of each pair must lie wholly inside their box.
  for (const auto& [controls, box] : boxes) {
    QVERIFY2(inside(controls.first->bounds(), onPicture(box)), qPrintable(describe(*controls.first)));
    QVERIFY2(inside(controls.second->bounds(), onPicture(box)), qPrintable(describe(*controls.second)));
  }
  QVERIFY(inside(w.Label24.bounds(), onPicture(artwork::kBody)));
}

void LayoutTest::tableAreaAndServiceControlsStayOutOfSight() {
  const MainWindowControls w;
  // With PageControl1 561 wide, the narrow window is 569 wide; the widened one adds the table
  // area's width and 20 more.
  const int narrow = w.PageControl1.width() + 8;
  const int widened = w.PageControl1.width() + w.TabControl1.width() + 20;
  QVERIFY(w.PageControl1.bounds().right() <= narrow);
  QVERIFY(w.TabControl1.bounds().left >= narrow);
  QVERIFY(w.Label51.bounds().left >= narrow);
  QVERIFY(w.TabControl1.bounds().right() <= widened);
  // The service log lies right of the table area, outside even the widened window.
  QVERIFY(w.Memo4.bounds().left >= widened);
  QVERIFY(w.Memo4.bounds().right() <= MainWindowControls::kClientWidth);
  // The write-error notice can show over any page, so it is not inside the table area.
  QVERIFY(w.Panel23.parent() == &w.Form1);
  // Shown for service work, the service controls fit under the narrowed window.
  for (const std::string& name : kServiceControls) {
    // Every service control must end within the narrow width.
    QVERIFY2(w.find(name)->bounds().right() <= narrow, qPrintable(describe(*w.find(name))));
  }
}

void LayoutTest::schematicIsDrawnOnTheWindowColour() {
  const MainWindowControls w;
  const Canvas& schematic = *w.Image2.canvas();
  // Both opposite corners show the window colour, so the schematic has no background of its own.
  QCOMPARE(schematic.pixel(0, 0), colors::kButtonFace.argb());
  QCOMPARE(schematic.pixel(schematic.width() - 1, schematic.height() - 1), colors::kButtonFace.argb());
  const Rect& adc = artwork::kVolumeAdcBox;
  QCOMPARE(schematic.pixel(adc.left + 10, adc.top + 10), colors::kWhite.argb());
  QCOMPARE(schematic.pixel(artwork::kBody.left + 6, artwork::kBody.bottom() - 6), kSilver.argb());
  QCOMPARE(schematic.pixel(artwork::kRodX, artwork::kRodTop + 20), kTeal.argb());
  QCOMPARE(schematic.pixel(artwork::kLoopCentreX, artwork::kAntennaLineY - artwork::kLoopRadiusY), kTeal.argb());
  // The loop is a ring: its middle shows the window colour.
  QCOMPARE(schematic.pixel(artwork::kLoopCentreX, artwork::kAntennaLineY - 10), colors::kButtonFace.argb());
}

void LayoutTest::tuningScaleMarksTheCentreAndTheEnd() {
  const MainWindowControls w;
  for (const Canvas* scale : {w.Image3.canvas(), w.Image1.canvas()}) {
    // The marks stand on a baseline two rows above the scale's bottom.
    const int baseline = artwork::kScaleHeight - 2;
    QCOMPARE(scale->pixel(artwork::kScaleCentreX, baseline), colors::kBlack.argb());
    // The centre mark is the tallest.
    QCOMPARE(scale->pixel(artwork::kScaleCentreX, baseline - 11), colors::kBlack.argb());
    // The column right of the centre mark is window colour at that height, so the tall mark is one
    // pixel wide.
    QCOMPARE(scale->pixel(artwork::kScaleCentreX + 1, baseline - 11), colors::kButtonFace.argb());
    // More than 20 red pixels show that the end mark is drawn in red.
    QVERIFY(countPixels(*scale, kRed) > 20);
    QCOMPARE(scale->pixel(0, 0), colors::kButtonFace.argb());
  }
}

void LayoutTest::warningIconIsYellowWithAMark() {
  const MainWindowControls w;
  const Canvas& icon = *w.Image6.canvas();
  QCOMPARE(icon.pixel(0, 0), colors::kButtonFace.argb());
  QVERIFY(countPixels(icon, kYellow) > 150);
  // The icon's centre pixel is black, part of the mark.
  QCOMPARE(icon.pixel(icon.width() / 2, icon.height() / 2), colors::kBlack.argb());
}

void LayoutTest::pixelFontDrawsDigitsAndSigns() {
  Canvas canvas(23, 10, colors::kWhite);
  // The last argument scales the width: "+50" at 2 gives 22, twice the 11 of the three-character
  // "-50".
  QCOMPARE(artwork::textWidth("-50"), 11);
  QCOMPARE(artwork::textWidth("+50", 2), 22);
  QCOMPARE(artwork::textWidth(""), 0);
  // drawText returns the width it advanced, here 7 for "-5".
  QCOMPARE(artwork::drawText(canvas, 0, 0, "-5", colors::kBlack), 7);
  QCOMPARE(canvas.pixel(1, 2), colors::kBlack.argb());  // the minus sign's bar
  QCOMPARE(canvas.pixel(1, 0), colors::kWhite.argb());
  QCOMPARE(canvas.pixel(4, 0), colors::kBlack.argb());  // the 5's top bar
  QCOMPARE(canvas.pixel(6, 1), colors::kWhite.argb());  // and its open right side
  // Characters without a glyph leave a gap; nothing outside the canvas is touched.
  const std::vector<std::uint32_t> before = canvas.pixels();
  artwork::drawText(canvas, 8, 0, "?", colors::kBlack);
  // At scale 2 from (21, 8) on a 23×10 canvas the text runs past the right and bottom edges; only
  // pixels on the canvas may change.
  artwork::drawText(canvas, 21, 8, "88", colors::kBlack, 2);
  QCOMPARE(canvas.pixel(8, 0), colors::kWhite.argb());
  QCOMPARE(canvas.pixel(21, 8), colors::kBlack.argb());
  // Exactly 4 more black pixels: the "?" added none, and the visible 2×2 corner of the "88",
  // columns 21–22 and rows 8–9, is all black.
  QCOMPARE(std::count(before.begin(), before.end(), colors::kBlack.argb()) + 4,
           std::count(canvas.pixels().begin(), canvas.pixels().end(), colors::kBlack.argb()));
}

}  // namespace quelin::gui::test
