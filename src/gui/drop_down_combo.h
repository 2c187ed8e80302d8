#pragma once

#include <QComboBox>
#include <functional>

namespace quelin::gui {

// A drop-down list that lets the program refill it just before it opens (the port list is
// built at that moment).
class DropDownCombo : public QComboBox {
 public:
  explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {}

  std::function<void()> beforePopup;

  void showPopup() override;
};

}  // namespace quelin::gui
