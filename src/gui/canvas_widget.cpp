#include "gui/canvas_widget.h"

#include <QImage>
#include <QPainter>

namespace quelin::gui {

CanvasWidget::CanvasWidget(const Control& control, QWidget* parent) : QWidget(parent), control_(control) {
  // Every pixel is painted from the canvas: nothing behind it needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Canvas* canvas = control_.canvas();
  if (canvas == nullptr || canvas->width() <= 0 || canvas->height() <= 0) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  // The canvas holds 0xAARRGGBB words, and every colour the core draws is opaque: QImage's RGB32
  // layout, which the window takes with a plain copy (and no copy is needed to wrap it). Taken
  // as ARGB32 the picture would be converted to premultiplied alpha at every paint, a pass that
  // Qt hands to its thread pool: on the pitch roll, a hundred times a second.
  const QImage image(reinterpret_cast<const uchar*>(canvas->pixels().data()), canvas->width(), canvas->height(),
                     canvas->width() * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
  if (image.size() == size()) {
    painter.drawImage(0, 0, image);
  } else {
    painter.fillRect(rect(), palette().window());
    painter.drawImage(QRect(QPoint(0, 0), image.size().boundedTo(size())), image,
                      QRect(QPoint(0, 0), image.size().boundedTo(size())));
  }
}

}  // namespace quelin::gui
