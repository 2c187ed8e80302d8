#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/console_platform.h"
#include "cli/window_operations.h"
#include "form/tform1.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "model/ini_settings.h"
#include "model/steady_clock.h"

namespace quelin::cli {

// The main window without a screen: the same core, handlers and timer as the program's window,
// with the settings file, the real ports and a terminal for its messages.
class HeadlessWindow {
 public:
  static constexpr std::chrono::milliseconds kTickInterval{10};

  explicit HeadlessWindow(std::ostream& errors);
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  TForm1& form() { return *form_; }
  // What the commands do with the window, by name.
  WindowOperations& operations() { return *operations_; }
  SessionState& state() { return state_; }
  const ConsoleUi& ui() const { return ui_; }
  ConsoleUi& ui() { return ui_; }

  // The start-up sequence, on `port` instead of the saved port when one is given.
  void startUp(const std::optional<std::string>& port);
  // Lets the timer tick every 10 ms for `duration`, and reports every line Memo1 gains. Stops
  // early when the port goes away.
  void run(std::chrono::milliseconds duration, const std::function<void(const std::string&)>& onLine);
  // Lets the timer tick until `done`, asked after every tick, holds, at most for `limit`; tells
  // whether it held. Stops early when the port goes away.
  bool runUntil(std::chrono::milliseconds limit, const std::function<bool()>& done);
  // The close sequence (idle mode, port closed); runs once.
  void close();

 private:
  SessionState state_;
  SteadyClock clock_;
  IniSettings settings_;
  ConsoleUi ui_;
  QueuedRunner runner_;
  std::unique_ptr<PortManager> ports_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<WindowOperations> operations_;
  bool started_ = false;
};

}  // namespace quelin::cli
