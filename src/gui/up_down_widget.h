#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>

#include "model/control.h"

namespace quelin::gui {

// An up-down control: two small arrow buttons, side by side when horizontal (left = down) or
// stacked when vertical (top = up). Holding a button repeats its step.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent);

  // Called with -1 or +1 for each step the user asks for.
  std::function<void(int delta)> onStep;

  void setOrientation(Orientation orientation);
  QToolButton* downButton() const { return down_; }
  QToolButton* upButton() const { return up_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeButtons();

  Orientation orientation_ = Orientation::Vertical;
  QToolButton* down_;
  QToolButton* up_;
};

}  // namespace quelin::gui
