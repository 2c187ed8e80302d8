/*
 * Drives the main window through one round of pages and transfers by acting on its controls and
 * then polling conditions read from the form and from the shared SessionState. Each step names
 * itself to the soak UI, runs its action, then spins a nested Qt event loop in 20 ms slices until
 * its condition holds or its limit passes. The outcome goes into failures_ (error panel or
 * timeout) or completed_. run() calls the stages in a fixed order, and the table and file stages
 * expect the Voice Manager page that voiceManager() leaves open.
 */
#include "soak_cycle.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "form/pages/pages.h"
#include "form/tform1.h"
#include "gui/main_window_view.h"
#include "gui/tab_control_widget.h"
#include "link/session_state.h"
#include "soak_user_interface.h"

namespace quelin::soak {

namespace {

using namespace std::chrono_literals;

// Events run this long between condition checks, so a wait can overrun its limit by up to one
// slice.
constexpr std::chrono::milliseconds kEventStep{20};
constexpr std::chrono::milliseconds kConnectLimit{20s};
constexpr std::chrono::milliseconds kTransferLimit{60s};
constexpr std::chrono::milliseconds kLiveDwell{3s};
constexpr std::chrono::milliseconds kShortDwell{1s};
// The Voice Manager's poll ring: the page is idle between transfers.
constexpr std::int32_t kPollFirst = 10;
// Inclusive bounds: process states 10, 11 and 12 count as polling, while 9 and 13 do not.
constexpr std::int32_t kPollLast = 12;

bool fileHasBytes(const std::filesystem::path& path) {
  std::error_code error;
  // On failure file_size returns static_cast<uintmax_t>(-1), which is above zero, so only the
  // error check makes a missing file count as empty.
  return std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

SoakCycle::SoakCycle(TForm1& form, gui::MainWindowView& view, SoakUserInterface& ui)
    : form_(form), state_(form.state()), view_(view), ui_(ui) {}

// The condition is checked before any event runs, so one that already holds returns true at once.
// Otherwise a fresh local QEventLoop runs until a single-shot timer quits it, which lets the
// window's timers and queued work proceed between checks.
bool SoakCycle::waitFor(const Condition& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    QEventLoop loop;
    QTimer::singleShot(kEventStep, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void SoakCycle::dwell(std::chrono::milliseconds duration) {
  // The condition never holds, so the event loop always runs for the full duration and the false
  // result is dropped.
  waitFor([] { return false; }, duration);
}

void SoakCycle::step(const std::string& name, const std::function<void()>& action, const Condition& done,
                     std::chrono::milliseconds limit) {
  ui_.setStep(name);
  if (action) {
    action();
  }
  const bool reached = waitFor(done, limit);
  // The error panel is checked before the wait's outcome, so a step that showed an error notice
  // fails even if its condition was met. Button23 closes the notice before the next step starts.
  if (form_.Panel23.visible()) {
    failures_.push_back(name + ": " + form_.Label55.caption() + " " + form_.Label56.caption());
    click(form_.Button23);
  } else if (!reached) {
    // The limit is shown in whole seconds: 20000 ms prints 20, and 1000 ms prints 1.
    failures_.push_back(name + ": not done after " + std::to_string(limit.count() / 1000) + " s (" + situation() + ")");
  } else {
    ++completed_[name];
  }
}

// Through the button's widget, as a mouse click would (a disabled button does nothing).
void SoakCycle::click(Control& button) {
  if (auto* widget = qobject_cast<QAbstractButton*>(view_.widgetFor(button))) {
    widget->click();
  } else {
    // A control with no QAbstractButton widget goes through the view's forward with its own
    // userClick.
    view_.forward(button, [&button] { button.userClick(); });
  }
}

void SoakCycle::showPage(int page) {
  // If the page control has no QTabWidget, nothing changes, and the step's wait runs into its
  // limit.
  if (auto* pages = qobject_cast<QTabWidget*>(view_.widgetFor(form_.PageControl1))) {
    pages->setCurrentIndex(page);
  }
}

void SoakCycle::selectTable(int tab) {
  if (auto* tabs = dynamic_cast<gui::TabControlWidget*>(view_.widgetFor(form_.TabControl1))) {
    tabs->tabBar()->setCurrentIndex(tab);
  }
}

// Where the window stood when a step did not get done.
std::string SoakCycle::situation() const {
  return "page " + std::to_string(state_.activePage.load()) + ", process state " +
         std::to_string(state_.processState.load()) + ", " + std::to_string(form_.ListBox1.items().size()) +
         " list rows," + form_.Panel24.caption();
}

bool SoakCycle::connected() const {
  // This is an exact caption match, leading space included.
  return form_.Panel24.caption() == " Connected";
}

bool SoakCycle::voicesPolling() const {
  const std::int32_t process = state_.processState.load();
  return state_.activePage.load() == page::kVoiceManager && process >= kPollFirst && process <= kPollLast;
}

// The list holds the voice read (a silent instrument leaves the one row "- - -").
bool SoakCycle::voiceListShown() const {
  return form_.ListBox1.items().size() > 1;
}

bool SoakCycle::tableAreaIdle() const {
  // Every table and configuration step waits for this, so a transfer counts as done only when the
  // page is back to polling with its progress bars and Panel4 hidden.
  return voicesPolling() && !form_.ProgressBar1.visible() && !form_.ProgressBar2.visible() && !form_.Panel4.visible() &&
         form_.Button18.enabled();
}

void SoakCycle::run() {
  // generalInfo waits for the connection first. The table and file stages then rely on the Voice
  // Manager page, and the table tabs, that voiceManager() leaves behind.
  generalInfo();
  livePages();
  voiceManager();
  tableTransfers();
  fileTransfers();
}

void SoakCycle::generalInfo() {
  step(
      "general info", [&] { showPage(page::kGeneralInfo); },
      [&] { return connected() && form_.Panel16.caption() != "- - -"; }, kConnectLimit);
}

void SoakCycle::livePages() {
  step(
      "volume input", [&] { showPage(page::kVolumeInput); },
      [&] { return connected() && state_.streamMode.load() == kVolumeSweeps; }, kConnectLimit);
  dwell(kLiveDwell);
  step(
      "pitch roll 1s/div",
      [&] {
        // The time base is picked before the page is shown. The wait checks kPitchStreaming rather
        // than kPitchInput, so the step ends only once column streaming runs.
        click(form_.RadioButton13);
        showPage(page::kPitchInput);
      },
      [&] { return state_.activePage.load() == page::kPitchStreaming && state_.streamMode.load() == kPitchColumns; },
      kConnectLimit);
  dwell(kLiveDwell);
  step(
      "pitch snapshots 5ms/div", [&] { click(form_.RadioButton15); },
      [&] { return state_.streamMode.load() == kPitchSnapshots; }, kConnectLimit);
  dwell(kLiveDwell);
  step(
      "outputs", [&] { showPage(page::kOutputs); }, [&] { return connected(); }, kConnectLimit);
  dwell(kShortDwell);
  step(
      "misc console", [&] { showPage(page::kMisc); }, [&] { return state_.activePage.load() == page::kMisc; },
      kConnectLimit);
  click(form_.Button1);
  dwell(kShortDwell);
}

void SoakCycle::voiceManager() {
  step(
      "voice read", [&] { showPage(page::kVoiceManager); }, [&] { return voicesPolling() && voiceListShown(); },
      kConnectLimit);
  if (!form_.TabControl1.visible()) {
    click(form_.BitBtn3);
  }
}

void SoakCycle::tableTransfers() {
  const int tables = static_cast<int>(form_.TabControl1.items().size());
  // The selected tab advances each round and wraps. With 3 tabs, starting from 0, the rounds
  // select 1, 2, 0, 1 and so on; with no tabs the index stays 0.
  nextTable_ = tables > 0 ? (nextTable_ + 1) % tables : 0;
  step(
      "table preview", [&] { selectTable(nextTable_); }, [&] { return tableAreaIdle(); }, kTransferLimit);

  const std::filesystem::path table = ui_.fileFor("tb");
  // The old file is removed first, so fileHasBytes holds only after this round's read has written
  // the file. fileFor gives the path the soak's file dialogs answer with for that extension.
  std::filesystem::remove(table);
  step(
      "table read to file", [&] { click(form_.Button19); }, [&] { return tableAreaIdle() && fileHasBytes(table); },
      kTransferLimit);
  step(
      "table file loaded", [&] { click(form_.Button18); }, [&] { return form_.Panel4.visible(); }, kConnectLimit);
  step(
      "table write", [&] { click(form_.Button20); }, [&] { return tableAreaIdle(); }, kTransferLimit);
}

void SoakCycle::fileTransfers() {
  const std::filesystem::path configuration = ui_.fileFor("cfg");
  std::filesystem::remove(configuration);
  step(
      "configuration read to file", [&] { click(form_.Button17); },
      [&] { return tableAreaIdle() && form_.Button17.enabled() && fileHasBytes(configuration); }, kTransferLimit);

  const std::filesystem::path voice = ui_.fileFor("vx");
  std::filesystem::remove(voice);
  step(
      "voice file save", [&] { click(form_.Button9); }, [&] { return fileHasBytes(voice); }, kShortDwell);
  step(
      "voice file load", [&] { click(form_.Button8); }, [&] { return voicesPolling() && voiceListShown(); },
      kTransferLimit);
}

}  // namespace quelin::soak
