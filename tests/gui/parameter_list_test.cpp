#include "parameter_list_test.h"

#include <QImage>
#include <QListWidget>
#include <QTest>

#include "gui/list_box_widget.h"
#include "window_harness.h"

namespace quelin::gui::test {

namespace {

// The leftmost column at or right of `from` where row `row` of the list shows text, or -1.
// The list draws lime text on black.
int firstTextColumn(const QImage& image, int row, int from) {
  const int top = row * ListBoxWidget::kRowHeight;
  for (int x = from; x < image.width(); ++x) {
    for (int y = top; y < top + ListBoxWidget::kRowHeight && y < image.height(); ++y) {
      if (qGreen(image.pixel(x, y)) > 128) {
        return x;
      }
    }
  }
  return -1;
}

}  // namespace

// A parameter row is its name, a TAB and "= value": the TAB is expanded to a fixed stop, so the
// "=" of every row whose name ends before the stop stands in one column.
void ParameterListTest::equalsSignsOfParameterRowsLineUp() {
  WindowHarness window;
  window.form.ListBox1.setItems({"Choir", "AlgN\t= 2", "Mod   A-Fall\t= 4095", " P1\t= 64", "Res.  m\t= -1"});
  window.view.showCentered();
  QVERIFY(QTest::qWaitForWindowExposed(window.view.window()));
  window.view.sync();
  auto* list = window.widget<QListWidget>(window.form.ListBox1);
  QVERIFY(list != nullptr);
  const QImage image = list->viewport()->grab().toImage();

  // Past the longest name every row's first text is its "=".
  constexpr int kPastTheNames = 78;
  const int equals = firstTextColumn(image, 1, kPastTheNames);
  QVERIFY(equals > kPastTheNames);
  for (int row = 2; row <= 4; ++row) {
    QCOMPARE(firstTextColumn(image, row, kPastTheNames), equals);
  }
  // The name row has no TAB and nothing out there.
  QCOMPARE(firstTextColumn(image, 0, kPastTheNames), -1);
}

}  // namespace quelin::gui::test
