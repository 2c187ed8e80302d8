/*
 * Turns what the user does with a control's widget into calls of that control's user* functions,
 * each passed through MainWindowView::forward so that the view syncs afterwards. It skips the form
 * and tab sheets. modelButton and virtualKeyFor translate Qt's buttons and keys into the model's.
 * ControlEventFilter catches presses, double clicks, keys and focus loss on the widget, and on a
 * scroll area's viewport too. connectSignals picks signals by the control's kind and casts the
 * widget to the class that kind is expected to have.
 */
#include "gui/input_forwarder.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <optional>

#include "gui/drop_down_combo.h"
#include "gui/key_codes.h"
#include "gui/list_box_widget.h"
#include "gui/main_window_view.h"
#include "gui/tab_control_widget.h"
#include "gui/up_down_widget.h"
#include "gui/view_text.h"

namespace quelin::gui {

namespace {

// Buttons other than left, right and middle give no value, so mousePressed lets their presses pass
// unforwarded.
std::optional<MouseButton> modelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Leaving a control counts only when the focus moves to another control of the window, not
// when the window itself loses the focus (a message box, another program, a pop-up).
bool leavesControl(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

// Parented to the widget, so it is deleted with it. It swallows no event except a right press that
// opens a pop-up menu.
class ControlEventFilter : public QObject {
 public:
  ControlEventFilter(MainWindowView& view, Control& control, QWidget& widget)
      : QObject(&widget), view_(view), control_(control), widget_(widget) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        return mousePressed(watched, static_cast<QMouseEvent&>(*event));
      case QEvent::MouseButtonDblClick:
        // A double click is forwarded first as a press at its position, then as the double click,
        // and still reaches the widget.
        mousePressed(watched, static_cast<QMouseEvent&>(*event));
        view_.forward(control_, [control = &control_] { control->userDblClick(); });
        return false;
      case QEvent::KeyPress:
        // Keys without a virtual-key code (0) are not forwarded; the key still reaches the widget
        // either way.
        if (const int key = virtualKeyFor(static_cast<QKeyEvent&>(*event).key()); key != 0) {
          view_.forward(control_, [control = &control_, key] { control->userKeyDown(key); });
        }
        return false;
      case QEvent::FocusOut:
        // Only the control's own widget counts: the viewport losing focus alone is not leaving the
        // control.
        if (watched == &widget_ && leavesControl(static_cast<QFocusEvent&>(*event))) {
          focusLeft();
        }
        return false;
      default:
        return false;
    }
  }

 private:
  bool mousePressed(QObject* watched, const QMouseEvent& event) {
    const std::optional<MouseButton> button = modelButton(event.button());
    if (!button) {
      return false;
    }
    // Positions come in the watched object's coordinates, so a viewport's are mapped into the
    // control widget's: a press at (5,3) in a viewport placed at (2,2) becomes (7,5).
    QPoint at = event.position().toPoint();
    if (auto* source = qobject_cast<QWidget*>(watched); source != nullptr && source != &widget_) {
      at = source->mapTo(&widget_, at);
    }
    // The press is forwarded before any menu opens, so the control sees a right press whether or
    // not a menu follows.
    view_.forward(control_, [control = &control_, button, at] { control->userMouseDown(*button, at.x(), at.y()); });
    if (*button == MouseButton::Right && view_.hasPopupMenu(control_)) {
      view_.showPopupMenu(control_, event.globalPosition().toPoint());
      // Returning true keeps the press from the widget itself.
      return true;
    }
    return false;
  }

  void focusLeft() {
    view_.forward(control_, [control = &control_] { control->userExit(); });
  }

  MainWindowView& view_;
  Control& control_;
  QWidget& widget_;
};

// The lambdas hold plain pointers to the view and the control. Each connection uses the widget (or
// its bar) as context, so Qt drops it when that object is destroyed.
void connectSignals(MainWindowView& view, Control& control, QWidget& widget) {
  MainWindowView* v = &view;
  Control* c = &control;
  switch (control.kind()) {
    case ControlKind::Button:
    case ControlKind::BitBtn:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &widget,
                       [v, c] { v->forward(*c, [c] { c->userClick(); }); });
      return;
    case ControlKind::Edit:
      // textEdited, unlike textChanged, fires only for the user's editing, not for text set while
      // mirroring.
      QObject::connect(static_cast<QLineEdit*>(&widget), &QLineEdit::textEdited, &widget, [v, c](const QString& text) {
        v->forward(*c, [c, typed = coreText(text)] { c->userSetText(typed); });
      });
      return;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<DropDownCombo*>(&widget);
      // The control refills the list first, so the pop-up shows its new items.
      combo->beforePopup = [v, c] { v->forward(*c, [c] { c->userDropDown(); }); };
      // activated fires for the user's choice, even of the item already chosen, and not for index
      // changes made in code.
      QObject::connect(combo, &QComboBox::activated, combo,
                       [v, c](int index) { v->forward(*c, [c, index] { c->userSelectItem(index); }); });
      return;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<ListBoxWidget*>(&widget);
      // A mouse press chooses a row (even the row already chosen); the keys move the choice.
      QObject::connect(list, &QAbstractItemView::pressed, list, [v, c](const QModelIndex& index) {
        if (index.isValid()) {
          // pressed reports the row even when it is already current, where currentRowChanged would
          // stay silent.
          v->forward(*c, [c, row = index.row()] { c->userSelectItem(row); });
        }
      });
      QObject::connect(list, &QListWidget::currentRowChanged, list, [v, c, list](int row) {
        // A row change during a press is skipped because pressed forwards it; row -1 (no current
        // row) is ignored.
        if (row >= 0 && !list->pressing()) {
          v->forward(*c, [c, row] { c->userSelectItem(row); });
        }
      });
      return;
    }
    case ControlKind::TrackBar:
      // With Qt's default tracking, a drag sends each position it passes through.
      QObject::connect(static_cast<QSlider*>(&widget), &QSlider::valueChanged, &widget,
                       [v, c](int value) { v->forward(*c, [c, value] { c->userSetPosition(value); }); });
      return;
    case ControlKind::UpDown:
      static_cast<UpDownWidget&>(widget).onStep = [v, c](int delta) {
        v->forward(*c, [c, delta] { c->userStep(delta); });
      };
      return;
    case ControlKind::PageControl:
      QObject::connect(static_cast<QTabWidget*>(&widget), &QTabWidget::currentChanged, &widget,
                       [v, c](int index) { v->forward(*c, [c, index] { c->userSelectItem(index); }); });
      return;
    case ControlKind::TabControl: {
      // The tab bar's currentChanged gives the chosen tab's index, e.g. 2 for the third tab.
      QTabBar* bar = static_cast<TabControlWidget&>(widget).tabBar();
      QObject::connect(bar, &QTabBar::currentChanged, bar,
                       [v, c](int index) { v->forward(*c, [c, index] { c->userSelectItem(index); }); });
      return;
    }
    // Other kinds get no signal; only the event filter serves them.
    default:
      return;
  }
}

}  // namespace

void forwardUserInput(MainWindowView& view, Control& control, QWidget& widget) {
  // The form and its tab sheets take no input here; a page change comes from the page control's
  // own signal.
  if (control.kind() == ControlKind::Form || control.kind() == ControlKind::TabSheet) {
    return;
  }
  connectSignals(view, control, widget);
  // One filter serves both the widget and its viewport.
  auto* filter = new ControlEventFilter(view, control, widget);
  widget.installEventFilter(filter);
  // Item views receive the mouse in their viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
    area->viewport()->installEventFilter(filter);
  }
}

}  // namespace quelin::gui
