/*
 * Turns one model control into a new Qt widget under the given parent, chosen by its kind, with
 * small helpers setting the options each kind needs. A control with a canvas is always drawn by a
 * CanvasWidget. Form, timer and menu kinds get no widget, and the caller receives nullptr.
 */
#include "gui/widget_factory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include "gui/canvas_widget.h"
#include "gui/drop_down_combo.h"
#include "gui/list_box_widget.h"
#include "gui/tab_control_widget.h"
#include "gui/up_down_widget.h"

namespace quelin::gui {

namespace {

QLabel* panel(QWidget* parent, bool container) {
  auto* label = new QLabel(parent);
  // Plain text, so captions are never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  // Panels that hold other controls stand out; value panels are sunk like displays.
  label->setFrameStyle(QFrame::Panel | (container ? QFrame::Raised : QFrame::Sunken));
  label->setLineWidth(1);
  return label;
}

QLabel* label(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* button(QWidget* parent) {
  auto* button = new QPushButton(parent);
  // No auto-default, so focus alone does not make it a default button.
  button->setAutoDefault(false);
  return button;
}

QPlainTextEdit* memo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  // Lines are not wrapped; long lines scroll sideways.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

QRadioButton* radioButton(QWidget* parent) {
  auto* radio = new QRadioButton(parent);
  // The model keeps one button of a group checked; Qt must not do it a second time.
  radio->setAutoExclusive(false);
  return radio;
}

QSlider* trackBar(QWidget* parent) {
  auto* slider = new QSlider(parent);
  // Page and single steps of 1 move the slider one position per key press or groove click.
  slider->setPageStep(1);
  slider->setSingleStep(1);
  slider->setTickPosition(QSlider::NoTicks);
  return slider;
}

QProgressBar* progressBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  // The bar shows no percentage text.
  bar->setTextVisible(false);
  return bar;
}

}  // namespace

QWidget* createWidget(const Control& control, QWidget* parent, bool container) {
  // Checked before the kind, so any control that has a canvas gets a CanvasWidget whatever its
  // kind.
  if (control.canvas() != nullptr) {
    return new CanvasWidget(control, parent);
  }
  switch (control.kind()) {
    case ControlKind::PageControl:
      return new QTabWidget(parent);
    case ControlKind::TabSheet:
      return new QWidget(parent);
    case ControlKind::TabControl:
      return new TabControlWidget(parent);
    case ControlKind::Panel:
      // container changes only the panel's bevel; no other kind uses it.
      return panel(parent, container);
    case ControlKind::Label:
      return label(parent);
    case ControlKind::Button:
    case ControlKind::BitBtn:
      return button(parent);
    case ControlKind::Edit:
      return new QLineEdit(parent);
    case ControlKind::Memo:
      return memo(parent);
    case ControlKind::RadioButton:
      return radioButton(parent);
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::ComboBox:
      return new DropDownCombo(parent);
    case ControlKind::ListBox:
      return new ListBoxWidget(parent);
    case ControlKind::TrackBar:
      return trackBar(parent);
    case ControlKind::UpDown:
      return new UpDownWidget(parent);
    case ControlKind::ProgressBar:
      return progressBar(parent);
    case ControlKind::GroupBox:
      return new QGroupBox(parent);
    case ControlKind::Image:
    case ControlKind::PaintBox:
      return new CanvasWidget(control, parent);
    case ControlKind::Form:
    case ControlKind::Timer:
    case ControlKind::PopupMenu:
    case ControlKind::MenuItem:
      // These kinds have nothing to show, so the caller gets nullptr.
      return nullptr;
  }
  // Reached only for a value outside the listed kinds.
  return nullptr;
}

}  // namespace quelin::gui
