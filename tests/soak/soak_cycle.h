#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/control.h"

namespace quelin {
class TForm1;
struct SessionState;
namespace gui {
class MainWindowView;
}
}  // namespace quelin

namespace quelin::soak {

class SoakUserInterface;

// One round through the window as a user would go: every page, every transfer the demo
// instrument answers, the live pages with both pitch time bases. (The demo instrument falls
// silent during a firmware write, so the round leaves the firmware alone; quelin-sim on a
// pseudo-terminal takes it.) The window's own timer and
// display thread run meanwhile (the waits run the Qt event loop). Each step either reaches
// what it waits for or times out; both are counted for the report.
class SoakCycle {
 public:
  SoakCycle(TForm1& form, gui::MainWindowView& view, SoakUserInterface& ui);

  void run();

  const std::map<std::string, int>& completed() const { return completed_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  using Condition = std::function<bool()>;

  // Runs the event loop until `done` holds or `limit` has passed; tells whether it held.
  bool waitFor(const Condition& done, std::chrono::milliseconds limit);
  void dwell(std::chrono::milliseconds duration);
  // A step: the action, then the wait; a transfer's error notice is closed with its "OK".
  void step(const std::string& name, const std::function<void()>& action, const Condition& done,
            std::chrono::milliseconds limit);

  void click(Control& button);
  void showPage(int page);
  void selectTable(int tab);

  std::string situation() const;
  bool connected() const;
  bool voicesPolling() const;
  bool voiceListShown() const;
  bool tableAreaIdle() const;

  void generalInfo();
  void livePages();
  void voiceManager();
  void tableTransfers();
  void fileTransfers();

  TForm1& form_;
  SessionState& state_;
  gui::MainWindowView& view_;
  SoakUserInterface& ui_;
  int nextTable_ = 0;
  std::map<std::string, int> completed_;
  std::vector<std::string> failures_;
};

}  // namespace quelin::soak
