/*
 * Lookups over the form's registration list; find and childrenOf scan controls in registration
 * order, so the first name match wins and children keep creation order.
 */
#include "model/form_model.h"

namespace quelin {

Control* FormModel::find(std::string_view name) const {
  for (Control* control : controls_) {
    if (control->name() == name) {
      return control;
    }
  }
  return nullptr;
}

std::vector<Control*> FormModel::childrenOf(const Control* parent) const {
  std::vector<Control*> children;
  for (Control* control : controls_) {
    if (control->parent() == parent) {
      children.push_back(control);
    }
  }
  return children;
}

void FormModel::setFocus(Control* control) {
  // A focus move counts as a change, so a view polling the form's revision sees it although no
  // control's revision moved.
  focused_ = control;
  noteChange();
}

}  // namespace quelin
