#include "gui/main_window_view.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "form/main_window_controls.h"
#include "form/tform1.h"
#include "gui/design_look.h"
#include "gui/form_widget.h"
#include "gui/input_forwarder.h"
#include "gui/view_text.h"
#include "gui/widget_factory.h"

namespace quelin::gui {

namespace {

// The identity panels of General Info share one pop-up menu ("Copy"); each live view has its
// own ("Save picture...", "Freeze").
struct PopupOwner {
  std::string_view control;
  std::string_view menu;
};
constexpr PopupOwner kPopupOwners[] = {
    {"Panel11", "PopupMenu2"},       {"Panel12", "PopupMenu2"},    {"Panel7", "PopupMenu2"},
    {"PaintBox1", "VolumeViewMenu"}, {"Panel10", "PitchViewMenu"},
};

const PopupOwner* popupOwner(const Control& control) {
  for (const PopupOwner& owner : kPopupOwners) {
    if (owner.control == control.name()) {
      return &owner;
    }
  }
  return nullptr;
}

// Read-only texts laid over a control to show its value: a click on them is a click on the
// control beneath (the port text covers all of the port list but its arrow).
constexpr std::string_view kClickThroughOverlays[] = {"Edit31"};

bool clickThrough(const Control& control) {
  return std::find(std::begin(kClickThroughOverlays), std::end(kClickThroughOverlays), control.name()) !=
         std::end(kClickThroughOverlays);
}

// Space kept around the service controls when the window grows to show them.
constexpr int kServiceMargin = 4;

bool isServiceControl(const Control& control) {
  return control.parent() != nullptr && control.parent()->kind() == ControlKind::Form &&
         control.bounds().top >= MainWindowControls::kClientHeight;
}

}  // namespace

MainWindowView::MainWindowView(TForm1& form, ServiceControls serviceControls)
    : form_(form), serviceControls_(serviceControls), window_(std::make_unique<FormWidget>()) {
  window_->setFont(designFont());
  bind(form_.Form1, window_.get(), nullptr);
  build(form_.Form1, window_.get());
  if (serviceControls_ == ServiceControls::Shown) {
    showServiceArea();
  }
  // Connected once every widget exists: building (adding pages, filling lists) is no user's act.
  for (Binding& binding : bindings_) {
    forwardUserInput(*this, *binding.control, *binding.widget);
  }
  popupMenu_ = new QMenu(window_.get());
  timer_ = new QTimer(window_.get());
  timer_->setTimerType(Qt::PreciseTimer);
  timer_->setInterval(kTimerIntervalMs);
  QObject::connect(timer_, &QTimer::timeout, window_.get(), [this] { onTimer(); });
  sync();
}

MainWindowView::~MainWindowView() {
  timer_->stop();
  window_->onClose = nullptr;
}

QWidget* MainWindowView::window() const {
  return window_.get();
}

QWidget* MainWindowView::widgetFor(const Control& control) const {
  const auto found = index_.find(&control);
  return found == index_.end() ? nullptr : bindings_[found->second].widget;
}

// Children are created in the model's order, so a control declared later lies on top of the
// ones before it (the labels over the schematic, the in-place editors over the list).
void MainWindowView::build(Control& parent, QWidget* parentWidget) {
  auto* pageControl = qobject_cast<QTabWidget*>(parentWidget);
  for (Control* child : form_.childrenOf(&parent)) {
    if (serviceControls_ == ServiceControls::Hidden && isServiceControl(*child)) {
      continue;
    }
    const bool container = !form_.childrenOf(child).empty();
    QWidget* widget = createWidget(*child, parentWidget, container);
    if (widget == nullptr) {
      continue;
    }
    if (clickThrough(*child)) {
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (pageControl != nullptr && child->kind() == ControlKind::TabSheet) {
      pageControl->addTab(widget, viewText(child->text()));
    }
    bind(*child, widget, pageControl);
    build(*child, widget);
  }
}

// The window grows to the service controls' area (a margin around their union).
void MainWindowView::showServiceArea() {
  QRect area;
  for (Control* child : form_.childrenOf(&form_.Form1)) {
    if (isServiceControl(*child)) {
      const Rect& b = child->bounds();
      area |= QRect(b.left, b.top, b.width, b.height);
    }
  }
  bindings_[index_.at(&form_.Form1)].cache.serviceArea =
      area.marginsAdded(QMargins(0, 0, kServiceMargin, kServiceMargin));
}

void MainWindowView::bind(Control& control, QWidget* widget, QTabWidget* pageControl) {
  Binding binding;
  binding.control = &control;
  binding.widget = widget;
  binding.cache.pageControl = pageControl;
  index_[&control] = bindings_.size();
  bindings_.push_back(std::move(binding));
}

void MainWindowView::sync() {
  if (syncing_) {
    return;
  }
  syncing_ = true;
  for (Binding& binding : bindings_) {
    const Control& control = *binding.control;
    if (binding.stale || control.revision() != binding.seenRevision) {
      binding.seenRevision = control.revision();
      binding.stale = false;
      mirrorControl(control, *binding.widget, binding.cache);
    }
    // Drawing on a canvas changes the canvas only, not the control.
    if (const Canvas* canvas = control.canvas();
        canvas != nullptr && (canvas != binding.canvas || canvas->revision() != binding.canvasRevision)) {
      binding.canvas = canvas;
      binding.canvasRevision = canvas->revision();
      binding.widget->update();
    }
  }
  mirrorFocus();
  syncing_ = false;
}

// The program moves the focus by naming a control; the user's own moves are left alone.
void MainWindowView::mirrorFocus() {
  const Control* focused = form_.focused();
  if (focused == appliedFocus_) {
    return;
  }
  appliedFocus_ = focused;
  if (QWidget* widget = focused != nullptr ? widgetFor(*focused) : nullptr) {
    widget->setFocus(Qt::OtherFocusReason);
  }
}

void MainWindowView::forward(Control& control, std::function<void()> action) {
  if (syncing_) {
    QMetaObject::invokeMethod(
        window_.get(), [this, &control, action = std::move(action)]() mutable { forward(control, std::move(action)); },
        Qt::QueuedConnection);
    return;
  }
  action();
  if (const auto found = index_.find(&control); found != index_.end()) {
    bindings_[found->second].stale = true;
  }
  sync();
}

void MainWindowView::onTimer() {
  if (tickListener_) {
    tickListener_();
  }
  if (form_.Timer1.enabled()) {
    form_.tick();
  }
  sync();
}

void MainWindowView::showCentered() {
  sync();
  QScreen* screen = window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->availableGeometry();
    window_->move(available.center() - QPoint(window_->width() / 2, window_->height() / 2));
  }
  window_->show();
}

void MainWindowView::startTimer() {
  timer_->start();
}

void MainWindowView::stopTimer() {
  timer_->stop();
}

void MainWindowView::setCloseHandler(std::function<void()> handler) {
  window_->onClose = std::move(handler);
}

void MainWindowView::setTickListener(std::function<void()> listener) {
  tickListener_ = std::move(listener);
}

bool MainWindowView::hasPopupMenu(const Control& control) const {
  return popupOwner(control) != nullptr;
}

void MainWindowView::showPopupMenu(const Control& owner, const QPoint& globalPos) {
  const PopupOwner* entry = popupOwner(owner);
  Control* menu = entry != nullptr ? form_.find(entry->menu) : nullptr;
  if (menu == nullptr) {
    return;
  }
  popupMenu_->clear();
  for (Control* item : form_.childrenOf(menu)) {
    if (item->kind() != ControlKind::MenuItem || !item->visible()) {
      continue;
    }
    QAction* action = popupMenu_->addAction(viewText(item->text()));
    action->setEnabled(item->enabled());
    action->setCheckable(item->checkable());
    action->setChecked(item->checked());
    QObject::connect(action, &QAction::triggered, popupMenu_,
                     [this, item] { forward(*item, [item] { item->userClick(); }); });
  }
  popupMenu_->popup(globalPos);
}

}  // namespace quelin::gui
