#include "gui/form_widget.h"

#include <QCloseEvent>
#include <utility>

namespace quelin::gui {

FormWidget::FormWidget()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {}

void FormWidget::closeEvent(QCloseEvent* event) {
  if (onClose) {
    // Runs once: a second close request (the window manager may repeat it) finds it gone.
    const std::function<void()> handler = std::move(onClose);
    onClose = nullptr;
    handler();
  }
  event->accept();
}

}  // namespace quelin::gui
