#pragma once

#include <QWidget>
#include <functional>

namespace quelin::gui {

// The main window's top-level widget. Closing it runs the program's close handler and is then
// always accepted.
class FormWidget : public QWidget {
 public:
  FormWidget();

  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace quelin::gui
