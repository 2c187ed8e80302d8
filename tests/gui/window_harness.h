#pragma once

#include <QWidget>
#include <memory>

#include "form/tform1.h"
#include "gui/main_window_view.h"
#include "gui/qt_main_thread_runner.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "support/fakes.h"

namespace quelin::gui::test {

// The main window as the program builds it, on test services: settings in memory, a port layer
// that opens nothing, a clock moved by hand, messages recorded instead of shown. The runner is
// the real one, so the display thread draws through the Qt main thread.
struct WindowHarness {
  SessionState state;
  quelin::testing::ManualClock clock;
  quelin::testing::MemorySettings settings;
  quelin::testing::RecordingUi ui;
  QtMainThreadRunner runner;
  PortManager ports;
  TForm1 form{state, Platform{clock, settings, ui, runner}, ports};
  MainWindowView view;

  explicit WindowHarness(ServiceControls serviceControls = ServiceControls::Hidden) : view(form, serviceControls) {
    view.setCloseHandler([this] {
      runner.setClosing();
      form.FormCloseQuery();
    });
  }

  ~WindowHarness() {
    // As the program does at exit: nothing may wait for the main thread any more.
    runner.setClosing();
    view.stopTimer();
  }

  template <typename W>
  W* widget(const Control& control) const {
    return dynamic_cast<W*>(view.widgetFor(control));
  }
};

}  // namespace quelin::gui::test
