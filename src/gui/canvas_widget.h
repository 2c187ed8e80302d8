#pragma once

#include <QWidget>

#include "model/control.h"

namespace quelin::gui {

// Shows a control's pixel canvas (paint boxes, images, the pitch drawing panel). The canvas is
// looked up at every paint, so a canvas the core replaces is followed.
class CanvasWidget : public QWidget {
 public:
  CanvasWidget(const Control& control, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Control& control_;
};

}  // namespace quelin::gui
