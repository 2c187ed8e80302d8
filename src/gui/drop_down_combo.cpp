/*
 * Runs the optional beforePopup callback, then opens the list as usual.
 */
#include "gui/drop_down_combo.h"

namespace quelin::gui {

void DropDownCombo::showPopup() {
  if (beforePopup) {
    beforePopup();
  }
  QComboBox::showPopup();
}

}  // namespace quelin::gui
