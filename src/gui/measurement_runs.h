#pragma once

#include <QObject>
#include <chrono>
#include <string>

#include "gui/tick_recorder.h"

class QWidget;

namespace quelin::gui {

class MainWindowView;

// The technician's measurements of the running program (--quit-when-shown, --tick-stats): how
// they hook into the window. What they measure is summed up by the pure parts beside them
// (process_start.h, tick_recorder.h, interval_summary.h).

// Once the window has been shown and painted for the first time, prints how long after the
// process started (and after `mainBegan`, taken at the top of main) that was, then closes the
// window as its close button does.
void closeWhenFirstShown(QWidget& window, std::chrono::steady_clock::time_point mainBegan);

// Records the window timer's ticks for `seconds`, beginning `settleSeconds` from now, then closes
// the window as its close button does. Made once start-up is over, just before the event loop.
class TickStatsRun {
 public:
  TickStatsRun(MainWindowView& view, int settleSeconds, int seconds);
  ~TickStatsRun();
  TickStatsRun(const TickStatsRun&) = delete;
  TickStatsRun& operator=(const TickStatsRun&) = delete;

  // The summary of the intervals recorded (all of them, should the program have ended early).
  std::string summaryText() const;

 private:
  MainWindowView& view_;
  TickRecorder recorder_;
  // The timers that begin and end the recording go with the run.
  QObject timers_;
};

}  // namespace quelin::gui
