/*
 * Builds the up-down control from two auto-repeating arrow buttons that report steps through
 * onStep. placeButtons sets their arrows and geometry and runs again on each resize or change of
 * orientation.
 */
#include "gui/up_down_widget.h"

namespace quelin::gui {

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

QToolButton* arrowButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kFirstRepeatMs);
  button->setAutoRepeatInterval(kRepeatMs);
  // The arrows take no focus, so clicking one leaves focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
}  // namespace

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent), down_(arrowButton(this)), up_(arrowButton(this)) {
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    // A step is dropped when no handler is set.
    if (onStep) {
      onStep(-1);
    }
  });
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (onStep) {
      onStep(+1);
    }
  });
  placeButtons();
}

void UpDownWidget::setOrientation(Orientation orientation) {
  if (orientation != orientation_) {
    orientation_ = orientation;
    placeButtons();
  }
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  placeButtons();
}

void UpDownWidget::placeButtons() {
  if (orientation_ == Orientation::Horizontal) {
    down_->setArrowType(Qt::LeftArrow);
    up_->setArrowType(Qt::RightArrow);
    // The second button gets the odd pixel: a width of 17 gives the left button 8 and the right 9.
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    up_->setGeometry(half, 0, width() - half, height());
  } else {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
  }
}

}  // namespace quelin::gui
