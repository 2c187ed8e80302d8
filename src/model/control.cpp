/*
 * Implements the setters and user-action entry points of Control. Each setter compares the new
 * value with the stored one and, only on a real change, stores it and calls changed(), which bumps
 * both this control's revision and its FormModel's revision. Event handlers run only in the cases
 * each setter chooses, after the new state is stored, so a handler sees the updated control. The
 * user* functions turn a view's report of a user action into setter calls plus the matching
 * handler. Radio buttons reach their siblings through the form's registration list.
 */
#include "model/control.h"

#include <algorithm>
#include <utility>

#include "model/form_model.h"

namespace quelin {

Control::Control(FormModel& form, std::string name, ControlKind kind)
    : form_(form), name_(std::move(name)), kind_(kind) {
  // Registration happens at construction, so FormModel::find and childrenOf see every control from
  // the moment it exists; the form keeps the pointer, not a copy.
  form_.add(this);
}

void Control::changed() {
  // Both counters move together, so a view can compare the form's revision first and look at
  // individual controls only when it moved.
  ++revision_;
  form_.noteChange();
}

void Control::run(const Handler& handler, Control& sender) {
  // An unbound std::function is skipped, so handlers never need to be set.
  if (handler) {
    handler(sender);
  }
}

void Control::setParent(Control* parent) {
  if (parent == parent_) {
    return;
  }
  parent_ = parent;
  changed();
}

void Control::setText(const std::string& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  changed();
  // The handler runs after changed(), so it sees the new text; other kinds run no handler here.
  if (kind_ == ControlKind::Edit) {
    run(onChange, *this);
  }
}

void Control::setVisible(bool visible) {
  if (visible != visible_) {
    visible_ = visible;
    changed();
  }
}

void Control::setEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    changed();
  }
}

void Control::setTag(std::int32_t tag) {
  tag_ = tag;  // storage only: the view shows nothing of it
}

void Control::setBounds(Rect bounds) {
  if (!(bounds == bounds_)) {
    bounds_ = bounds;
    changed();
  }
}

void Control::setLeft(int left) {
  // Each single-edge setter goes through setBounds, so passing the current value bumps no
  // revision.
  setBounds({left, bounds_.top, bounds_.width, bounds_.height});
}
void Control::setTop(int top) {
  setBounds({bounds_.left, top, bounds_.width, bounds_.height});
}
void Control::setWidth(int width) {
  setBounds({bounds_.left, bounds_.top, width, bounds_.height});
}
void Control::setHeight(int height) {
  setBounds({bounds_.left, bounds_.top, bounds_.width, height});
}

void Control::setColor(Color color) {
  if (!(color == color_)) {
    color_ = color;
    changed();
  }
}

void Control::setFontColor(Color color) {
  if (!(color == fontColor_)) {
    fontColor_ = color;
    changed();
  }
}

void Control::setBold(bool bold) {
  if (bold == bold_) {
    return;
  }
  bold_ = bold;
  changed();
}

void Control::setFixedPitch(bool fixedPitch) {
  if (fixedPitch == fixedPitch_) {
    return;
  }
  fixedPitch_ = fixedPitch;
  changed();
}

void Control::setAlignment(TextAlign alignment) {
  if (alignment == alignment_) {
    return;
  }
  alignment_ = alignment;
  changed();
}

void Control::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) {
    return;
  }
  readOnly_ = readOnly;
  changed();
}

void Control::setMaxLength(int maxLength) {
  if (maxLength == maxLength_) {
    return;
  }
  maxLength_ = maxLength;
  changed();
}

void Control::setOrientation(Orientation orientation) {
  if (orientation == orientation_) {
    return;
  }
  orientation_ = orientation;
  changed();
}

void Control::setChecked(bool checked) {
  if (checked == checked_) {
    return;
  }
  checked_ = checked;
  changed();
  if (kind_ == ControlKind::RadioButton && checked) {
    // Siblings are unchecked by writing checked_ directly rather than through setChecked, so they
    // run no click handler and cannot recurse. Example: radios A (checked) and B under one panel;
    // B.setChecked(true) unchecks A, bumps A's revision, and runs only B's onClick.
    for (Control* sibling : form_.childrenOf(parent_)) {
      if (sibling != this && sibling->kind_ == ControlKind::RadioButton && sibling->checked_) {
        sibling->checked_ = false;
        sibling->changed();
      }
    }
    run(onClick, *this);
  } else if (kind_ == ControlKind::CheckBox) {
    run(onClick, *this);
  }
}

void Control::setCheckable(bool checkable) {
  if (checkable != checkable_) {
    checkable_ = checkable;
    changed();
  }
}

void Control::setItems(std::vector<std::string> items) {
  if (items == items_) {
    return;
  }
  items_ = std::move(items);
  // A selection that still fits is kept: with index 3 and two new items it becomes -1, with index
  // 1 it stays 1.
  if (itemIndex_ >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
  }
  changed();
}

void Control::addItem(const std::string& item) {
  items_.push_back(item);
  changed();
}

void Control::deleteItem(std::size_t index) {
  if (index < items_.size()) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // Only a selection past the new end moves: three items, index 2, delete item 0 leaves two
    // items and index 1; deleting the last item leaves -1.
    if (itemIndex_ >= static_cast<int>(items_.size())) {
      itemIndex_ = static_cast<int>(items_.size()) - 1;
    }
    changed();
  }
}

void Control::clearItems() {
  items_.clear();
  itemIndex_ = -1;
  changed();
}

void Control::setItemIndex(int index) {
  // Any index outside -1..size-1 means no selection: index 5 with three items becomes -1.
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    index = -1;
  }
  if (index == itemIndex_) {
    return;
  }
  itemIndex_ = index;
  if (kind_ == ControlKind::ComboBox && index >= 0) {
    // The combo box's text is written directly, not through setText, so no change handler runs;
    // deselecting leaves the old text.
    text_ = items_[static_cast<std::size_t>(index)];
  }
  changed();
}

void Control::setPosition(int position) {
  if (kind_ == ControlKind::TrackBar || kind_ == ControlKind::UpDown) {
    // Only track bars and up-downs are clamped; a progress bar stores any value.
    position = std::clamp(position, min_, max_);
  }
  if (position != position_) {
    position_ = position;
    changed();
  }
  if (kind_ == ControlKind::UpDown && associate_ != nullptr) {
    // This runs even when the position did not move; the edit's setText returns early on equal
    // text, so its change handler runs only when the shown number differs.
    associate_->setText(std::to_string(position_));
  }
}

void Control::setRange(int min, int max) {
  // The current position is not re-clamped here; the new range applies from the next setPosition.
  min_ = min;
  max_ = max;
  changed();
}

void Control::setTickFrequency(int frequency) {
  if (frequency != tickFrequency_) {
    tickFrequency_ = frequency;
    changed();
  }
}

void Control::setAssociate(Control* edit) {
  associate_ = edit;
  changed();
}

void Control::createCanvas(int width, int height, Color fill) {
  // Any previous canvas is destroyed, so pointers obtained from canvas() before this call no
  // longer point to it.
  canvas_ = std::make_unique<Canvas>(width, height, fill);
  changed();
}

void Control::userClick() {
  // A disabled control ignores clicks entirely, radio and check boxes included.
  if (!enabled_) {
    return;
  }
  switch (kind_) {
    case ControlKind::RadioButton:
      // Clicking a radio button that is already checked runs nothing.
      if (!checked_) {
        setChecked(true);  // runs the click handler
      }
      return;
    case ControlKind::CheckBox:
      setChecked(!checked_);  // runs the click handler
      return;
    default:
      run(onClick, *this);
  }
}

void Control::userSetText(const std::string& text) {
  if (kind_ == ControlKind::Edit) {
    // The flag only ever turns on, and only when typing actually changed the text; other kinds
    // store their text without any handler.
    modified_ = modified_ || text != text_;
    setText(text);  // runs the change handler
  } else if (text != text_) {
    text_ = text;
    changed();
  }
}

void Control::userSelectItem(int index) {
  switch (kind_) {
    case ControlKind::ListBox:
      // A list box runs its click handler even when the same item is chosen again; the other kinds
      // run onChange only when the index differs.
      setItemIndex(index);
      run(onClick, *this);
      return;
    case ControlKind::ComboBox:
    case ControlKind::TabControl:
    case ControlKind::PageControl:
      if (index != itemIndex_) {
        setItemIndex(index);
        run(onChange, *this);
      }
      return;
    default:
      return;
  }
}

void Control::userSetPosition(int position) {
  if (kind_ == ControlKind::TrackBar) {
    // The handler runs only if the clamped position moved: at max 100, dragging to 120 clamps to
    // 100 and runs nothing.
    const int before = position_;
    setPosition(position);
    if (position_ != before) {
      run(onChange, *this);
    }
  } else {
    setPosition(position);
  }
}

void Control::userStep(int delta) {
  // The step is clamped like any position: an up-down at 100 stepping +1 stays at 100.
  setPosition(position_ + delta);
}

void Control::userMouseDown(MouseButton button, int x, int y) {
  if (enabled_ && onMouseDown) {
    onMouseDown(*this, button, x, y);
  }
}

void Control::userDblClick() {
  run(onDblClick, *this);
}

void Control::userKeyDown(int key) {
  if (onKeyDown) {
    onKeyDown(*this, key);
  }
}

void Control::userExit() {
  run(onExit, *this);
}

void Control::userDropDown() {
  run(onDropDown, *this);
}

}  // namespace quelin
