#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace quelin::gui {

// SIGTERM and SIGINT, taken to the main thread. A signal handler may do next to nothing, so it
// writes the signal's number into a pipe; the event loop sees the pipe readable and runs the
// program's reaction there, as it would for a click. One instance at a time; the previous
// handlers come back when it ends.
class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};

  void drainPipe();

  std::function<void()> onSignal_;
  std::array<int, 2> pipe_{-1, -1};
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quelin::gui
