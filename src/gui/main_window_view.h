#pragma once

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gui/widget_mirror.h"
#include "model/control.h"

class QMenu;
class QTimer;
class QWidget;

namespace quelin {
class TForm1;
}

namespace quelin::gui {

class FormWidget;

// The service controls lie below the window's client area. They are for service work: the view
// builds no widgets for them unless asked to, and then grows the window to show them.
enum class ServiceControls { Hidden, Shown };

// The main window on the screen: one widget per control of the model, nothing decided here.
// The model is mirrored onto the widgets after every user action and every timer tick (only
// the controls whose revision changed); what the user does is handed to the controls' user*
// functions. The 10 ms timer ticks the window while its Timer1 is enabled.
class MainWindowView {
 public:
  static constexpr int kTimerIntervalMs = 10;

  explicit MainWindowView(TForm1& form, ServiceControls serviceControls = ServiceControls::Hidden);
  ~MainWindowView();
  MainWindowView(const MainWindowView&) = delete;
  MainWindowView& operator=(const MainWindowView&) = delete;

  QWidget* window() const;
  // The widget of a control, or nullptr for the controls shown by none.
  QWidget* widgetFor(const Control& control) const;

  // Mirrors every control that changed since the last call onto its widget.
  void sync();
  bool syncing() const { return syncing_; }

  // Runs a user action on the model, then mirrors the model, the acted-on control in full (the
  // widget may already show what the model refused). An action that arrives while the view is
  // mirroring (a focus change caused by hiding a widget) runs right after the mirroring.
  void forward(Control& control, std::function<void()> action);

  // Centres the window on its screen at its current size and shows it.
  void showCentered();
  void startTimer();
  void stopTimer();
  // Runs when the user closes the window; the close is then accepted.
  void setCloseHandler(std::function<void()> handler);
  // Runs at the start of every timer tick, before the model's tick (for measuring the timer).
  void setTickListener(std::function<void()> listener);

  bool hasPopupMenu(const Control& control) const;
  void showPopupMenu(const Control& owner, const QPoint& globalPos);
  QMenu* popupMenu() const { return popupMenu_; }

 private:
  struct Binding {
    Control* control = nullptr;
    QWidget* widget = nullptr;
    std::uint64_t seenRevision = 0;
    bool stale = true;
    const Canvas* canvas = nullptr;
    std::uint64_t canvasRevision = 0;
    MirrorCache cache;
  };

  void build(Control& parent, QWidget* parentWidget);
  void showServiceArea();
  void bind(Control& control, QWidget* widget, QTabWidget* pageControl);
  void mirrorFocus();
  void onTimer();

  TForm1& form_;
  const ServiceControls serviceControls_;
  std::unique_ptr<FormWidget> window_;
  std::vector<Binding> bindings_;
  std::unordered_map<const Control*, std::size_t> index_;
  QTimer* timer_ = nullptr;
  std::function<void()> tickListener_;
  QMenu* popupMenu_ = nullptr;
  const Control* appliedFocus_ = nullptr;
  bool syncing_ = false;
};

}  // namespace quelin::gui
