/*
 * Two measurement hooks on the running window. closeWhenFirstShown leaves a FirstShowWatch, owned
 * by the window, which prints the start-up timings after the first paint and then closes the
 * window. TickStatsRun sends the view's tick listener into a TickRecorder. It uses two single-shot
 * timers, tied to its own timers_ object, to open and close the recording and then to close the
 * window.
 */
#include "gui/measurement_runs.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <optional>

#include "gui/interval_summary.h"
#include "gui/main_window_view.h"
#include "gui/process_start.h"

namespace quelin::gui {

namespace {

constexpr int kMsPerSecond = 1000;

void reportShown(std::chrono::steady_clock::time_point mainBegan) {
  const double sinceMain =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainBegan).count();
  if (const std::optional<double> sinceStart = millisecondsSinceProcessStart()) {
    std::printf("window shown: %.1f ms after the process started, %.1f ms after main began\n", *sinceStart, sinceMain);
  } else {
    std::printf("window shown: %.1f ms after main began\n", sinceMain);
  }
  std::fflush(stdout);
}

// Waits for the window's first paint. The report is queued behind it, so that it comes once
// the whole window has been drawn and handed to the screen.
class FirstShowWatch : public QObject {
 public:
  FirstShowWatch(QWidget& window, std::chrono::steady_clock::time_point mainBegan)
      : QObject(&window), window_(window), mainBegan_(mainBegan) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued with a zero delay, so the report and the close run only after this paint has been
      // handled.
      QTimer::singleShot(0, this, [this] {
        reportShown(mainBegan_);
        window_.close();
      });
    }
    // Never swallows the event, so the window paints as usual.
    return false;
  }

 private:
  QWidget& window_;
  const std::chrono::steady_clock::time_point mainBegan_;
  bool seen_ = false;
};

}  // namespace

void closeWhenFirstShown(QWidget& window, std::chrono::steady_clock::time_point mainBegan) {
  // The watch is the window's Qt child, so it is deleted with the window.
  new FirstShowWatch(window, mainBegan);
}

TickStatsRun::TickStatsRun(MainWindowView& view, int settleSeconds, int seconds)
    : view_(view), recorder_(TickRecorder::capacityFor(seconds, MainWindowView::kTimerIntervalMs)) {
  view_.setTickListener([this] { recorder_.record(TickRecorder::Clock::now()); });
  // With settleSeconds 2 and seconds 10, recording runs from 2000 ms to 12000 ms after
  // construction; ticks outside that span reach record() but are dropped.
  QTimer::singleShot(settleSeconds * kMsPerSecond, Qt::PreciseTimer, &timers_, [this] { recorder_.start(); });
  QTimer::singleShot((settleSeconds + seconds) * kMsPerSecond, Qt::PreciseTimer, &timers_, [this] {
    recorder_.stop();
    view_.window()->close();
  });
}

TickStatsRun::~TickStatsRun() {
  // Drops the listener, whose lambda points at this run's recorder, before the recorder goes.
  view_.setTickListener(nullptr);
}

std::string TickStatsRun::summaryText() const {
  return tickIntervalsText(summarizeIntervals(recorder_.intervalsMs()));
}

}  // namespace quelin::gui
