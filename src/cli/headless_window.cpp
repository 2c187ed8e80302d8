#include "cli/headless_window.h"

#include <algorithm>
#include <thread>

#include "demo/demo_port.h"

namespace quelin::cli {

namespace {

// The tick after one due at `last`. A tick that ran long (a block sent in one go on a slow line)
// is not made up for with a burst of ticks, as a window's timer does not make up for missed
// ticks either: a burst would count the instrument silent before its answer could arrive.
std::chrono::steady_clock::time_point nextTickAfter(std::chrono::steady_clock::time_point last) {
  return std::max(last + HeadlessWindow::kTickInterval, std::chrono::steady_clock::now());
}

}  // namespace

HeadlessWindow::HeadlessWindow(std::ostream& errors)
    : settings_(IniSettings::defaultPath()),
      ui_(errors),
      ports_(makeSystemPortManager(clock_, demoInstrument(clock_))) {
  settings_.reportFailuresTo(ui_);
  form_ = std::make_unique<TForm1>(state_, Platform{clock_, settings_, ui_, runner_}, *ports_);
  operations_ = std::make_unique<WindowOperations>(*form_);
}

HeadlessWindow::~HeadlessWindow() {
  close();
}

void HeadlessWindow::startUp(const std::optional<std::string>& port) {
  if (port) {
    form_->setStartupPortOverride(*port);
  }
  form_->startUp();
  started_ = true;
}

void HeadlessWindow::run(std::chrono::milliseconds duration, const std::function<void(const std::string&)>& onLine) {
  const PortKind portKind = state_.link.portKind.load();
  auto next = std::chrono::steady_clock::now();
  const auto end = next + duration;
  std::uint64_t seen = form_->Memo1.revision();
  while (next < end) {
    next = nextTickAfter(next);
    std::this_thread::sleep_until(next);
    runner_.runPending();
    form_->tick();
    if (form_->Memo1.revision() != seen) {
      seen = form_->Memo1.revision();
      if (onLine && !form_->Memo1.lines().empty()) {
        onLine(form_->Memo1.lines().back());
      }
    }
    if (portKind != PortKind::None && state_.link.portKind.load() == PortKind::None) {
      return;
    }
  }
}

bool HeadlessWindow::runUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  const PortKind portKind = state_.link.portKind.load();
  auto next = std::chrono::steady_clock::now();
  const auto end = next + limit;
  while (next < end) {
    next = nextTickAfter(next);
    std::this_thread::sleep_until(next);
    runner_.runPending();
    form_->tick();
    if (done()) {
      return true;
    }
    if (portKind != PortKind::None && state_.link.portKind.load() == PortKind::None) {
      return false;
    }
  }
  return false;
}

void HeadlessWindow::close() {
  if (!started_) {
    return;
  }
  started_ = false;
  form_->FormCloseQuery();
}

}  // namespace quelin::cli
