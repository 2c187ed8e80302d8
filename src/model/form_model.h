#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/control.h"

namespace quelin {

// The registry of a window's controls: lets the view walk every control, find one by name,
// and see cheaply whether anything changed since it last looked.
class FormModel {
 public:
  FormModel() = default;
  FormModel(const FormModel&) = delete;
  FormModel& operator=(const FormModel&) = delete;

  const std::vector<Control*>& controls() const { return controls_; }
  Control* find(std::string_view name) const;
  std::vector<Control*> childrenOf(const Control* parent) const;

  // Grows with every change of any control.
  std::uint64_t revision() const { return revision_; }

  Control* focused() const { return focused_; }
  void setFocus(Control* control);

 private:
  friend class Control;
  void add(Control* control) { controls_.push_back(control); }
  void noteChange() { ++revision_; }

  std::vector<Control*> controls_;
  std::uint64_t revision_ = 0;
  Control* focused_ = nullptr;
};

}  // namespace quelin
