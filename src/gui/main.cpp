// quelin-center: the desktop program. Builds the platform services, the main window's model
// (TForm1) and its Qt view, then runs until the window closes.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_port.h"
#include "form/tform1.h"
#include "gui/command_line.h"
#include "gui/design_look.h"
#include "gui/desktop_identity.h"
#include "gui/main_window_view.h"
#include "gui/measurement_runs.h"
#include "gui/qt_main_thread_runner.h"
#include "gui/qt_user_interface.h"
#include "gui/termination_signals.h"
#include "link/demo_port_name.h"
#include "link/frame_trace.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "model/ini_settings.h"
#include "model/steady_clock.h"

#ifndef QUELIN_VERSION
#define QUELIN_VERSION "0.0.0"
#endif

namespace {

constexpr int kScreenshotDelayMs = 3000;
constexpr int kUsageError = 2;
constexpr int kScreenshotFailed = 1;
// The page whose "Tables..." button opens the table area.
constexpr int kVoiceManagerPage = 4;
const std::string kProgram = "quelin-center";

// The port layer: the one place that chooses it.
std::unique_ptr<quelin::PortManager> makePortManager(quelin::Clock& clock) {
  return quelin::makeSystemPortManager(clock, quelin::demoInstrument(clock));
}

std::vector<std::string> argumentsOf(const QStringList& list) {
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < list.size(); ++i) {
    arguments.push_back(list[i].toStdString());
  }
  return arguments;
}

// Help, version and a refused command line end the program here, with its exit status.
std::optional<int> answerWithoutRunning(const quelin::gui::CommandLine& commandLine) {
  switch (commandLine.action) {
    case quelin::gui::CommandLine::Action::Help:
      std::cout << quelin::gui::usageText(kProgram);
      return 0;
    case quelin::gui::CommandLine::Action::Version:
      std::cout << kProgram << " " << QUELIN_VERSION << "\n";
      return 0;
    case quelin::gui::CommandLine::Action::Error:
      std::cerr << kProgram << ": " << commandLine.error << "\n" << quelin::gui::usageText(kProgram);
      return kUsageError;
    case quelin::gui::CommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

// Help and version need no display, so they are answered before Qt looks for one. Anything
// else waits for Qt, which takes its own options (-platform ...) out of the list first.
std::optional<int> answerInformationRequest(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const quelin::gui::CommandLine early = quelin::gui::parseCommandLine(arguments);
  if (early.action == quelin::gui::CommandLine::Action::Help ||
      early.action == quelin::gui::CommandLine::Action::Version) {
    return answerWithoutRunning(early);
  }
  return std::nullopt;
}

// The window's own rendering at the screen's scale: all of it, whatever the scale factor.
bool saveScreenshot(QWidget& window, const QString& file) {
  if (window.grab().save(file, "PNG")) {
    std::cout << "Saved a screenshot of the window to " << file.toStdString() << std::endl;
    return true;
  }
  std::cerr << kProgram << ": cannot write the screenshot " << file.toStdString() << std::endl;
  return false;
}

// --trace FILE. A file that cannot be opened ends the program before its window opens, with
// the reason on standard error and the usage error's status.
std::unique_ptr<quelin::FrameTrace> openTrace(const std::string& path) {
  quelin::FrameTrace::Opened opened = quelin::FrameTrace::open(path);
  if (!opened.trace) {
    std::cerr << kProgram << ": cannot open the trace file '" << path << "': " << opened.error << "\n";
  }
  return std::move(opened.trace);
}

}  // namespace

int main(int argc, char** argv) {
  // For --quit-when-shown: the start of main, besides the process's own start the kernel keeps.
  const auto mainBegan = std::chrono::steady_clock::now();
  if (const std::optional<int> status = answerInformationRequest(argc, argv)) {
    return *status;
  }
  QApplication app(argc, argv);
  // Closing the program from outside (SIGTERM, Ctrl+C) is closing its window. Listened for from
  // the start; the event loop that answers runs only once the window exists.
  std::function<void()> closeFromOutside;
  const quelin::gui::TerminationSignals termination([&closeFromOutside] {
    if (closeFromOutside) {
      closeFromOutside();
    }
  });
  quelin::gui::applyDesignLook(app);
  quelin::gui::applyDesktopIdentity(app);
  quelin::gui::CommandLine commandLine = quelin::gui::parseCommandLine(argumentsOf(app.arguments()));
  if (const std::optional<int> status = answerWithoutRunning(commandLine)) {
    return *status;
  }
  // Declared before the session record, so that it outlives the port and its threads.
  std::unique_ptr<quelin::FrameTrace> trace;
  if (commandLine.trace) {
    trace = openTrace(*commandLine.trace);
    if (!trace) {
      return kUsageError;
    }
  }

  // ---- The program's parts: the session record, the platform services and the port layer
  // (chosen in makePortManager()), then the main window's model and its view. ----
  quelin::SessionState state;
  state.link.setTrace(trace.get());
  quelin::SteadyClock clock;
  quelin::IniSettings settings(quelin::IniSettings::defaultPath());
  quelin::gui::QtUserInterface ui;
  settings.reportFailuresTo(ui);
  quelin::gui::QtMainThreadRunner runner;
  const std::unique_ptr<quelin::PortManager> ports = makePortManager(clock);

  quelin::TForm1 form(state, quelin::Platform{clock, settings, ui, runner}, *ports);
  if (commandLine.demo) {
    form.setStartupPortOverride(quelin::kDemoPortName);
  } else if (commandLine.port) {
    form.setStartupPortOverride(*commandLine.port);
  }

  quelin::gui::MainWindowView view(
      form, commandLine.service ? quelin::gui::ServiceControls::Shown : quelin::gui::ServiceControls::Hidden);
  ui.attach(&view);
  runner.setAfterWork([&view] { view.sync(); });
  bool closed = false;
  view.setCloseHandler([&form, &closed] {
    form.FormCloseQuery();
    closed = true;
  });
  // A message box still open ends with the window.
  closeFromOutside = [&view] {
    view.window()->close();
    QCoreApplication::exit(0);
  };

  // The timer ticks from the first event processed, even under a start-up message box.
  if (commandLine.quitWhenShown) {
    quelin::gui::closeWhenFirstShown(*view.window(), mainBegan);
  }
  view.showCentered();
  view.startTimer();
  form.startUp();
  if (commandLine.tables && !commandLine.page) {
    commandLine.page = kVoiceManagerPage;
  }
  if (commandLine.page && !closed) {
    form.PageControl1.userSelectItem(*commandLine.page);
    view.sync();
  }
  if (commandLine.tables && !closed) {
    form.BitBtn3.userClick();
    view.sync();
  }
  int status = 0;
  if (!closed) {
    // Start-up narrows the window to the page control: centre it at its final size.
    view.showCentered();
    if (commandLine.screenshot) {
      const QString file = QString::fromStdString(*commandLine.screenshot);
      QTimer::singleShot(kScreenshotDelayMs, view.window(), [&view, &status, file] {
        if (!saveScreenshot(*view.window(), file)) {
          status = kScreenshotFailed;
        }
        view.window()->close();
      });
    }
    std::optional<quelin::gui::TickStatsRun> tickStats;
    if (commandLine.tickStatsSeconds) {
      tickStats.emplace(view, commandLine.settleSeconds.value_or(0), *commandLine.tickStatsSeconds);
    }
    const int loopStatus = QApplication::exec();
    status = status != 0 ? status : loopStatus;
    if (tickStats) {
      std::cout << tickStats->summaryText() << std::endl;
    }
  }
  closeFromOutside = nullptr;
  runner.setClosing();
  view.stopTimer();
  ui.attach(nullptr);
  // The port closed with the window: nothing records in the trace any more.
  if (trace && !trace->close()) {
    std::cerr << kProgram << ": cannot write the trace file '" << *commandLine.trace << "': " << trace->writeError()
              << "\n";
  }
  return status;
}
