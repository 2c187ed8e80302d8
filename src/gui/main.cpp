// quelin-center: the desktop program. Builds the platform services, the main window's model
// (TForm1) and its Qt view, then runs until the window closes.

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_port.h"
#include "form/tform1.h"
#include "gui/command_line.h"
#include "gui/design_look.h"
#include "gui/main_window_view.h"
#include "gui/qt_main_thread_runner.h"
#include "gui/qt_user_interface.h"
#include "link/demo_port_name.h"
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

// The port layer: the one place that chooses it.
std::unique_ptr<quelin::PortManager> makePortManager(quelin::Clock& clock) {
  return quelin::makeSystemPortManager(clock, quelin::demoInstrument(clock));
}

// The window as it is on the screen; where the platform cannot read the screen back, the
// window's own rendering.
void saveScreenshot(QWidget& window, const QString& file) {
  QPixmap picture;
  if (QScreen* screen = window.screen()) {
    picture = screen->grabWindow(window.winId());
  }
  if (picture.isNull() || picture.size().isEmpty()) {
    picture = window.grab();
  }
  if (picture.save(file, "PNG")) {
    std::cout << file.toStdString() << std::endl;
  } else {
    std::cerr << "quelin-center: cannot write the screenshot " << file.toStdString() << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quelin::gui::applyDesignLook(app);

  // Qt has taken its own options out of the list by now.
  std::vector<std::string> arguments;
  const QStringList qtArguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < qtArguments.size(); ++i) {
    arguments.push_back(qtArguments[i].toStdString());
  }
  const std::string program = "quelin-center";
  const quelin::gui::CommandLine commandLine = quelin::gui::parseCommandLine(arguments);
  switch (commandLine.action) {
    case quelin::gui::CommandLine::Action::Help:
      std::cout << quelin::gui::usageText(program);
      return 0;
    case quelin::gui::CommandLine::Action::Version:
      std::cout << program << " " << QUELIN_VERSION << "\n";
      return 0;
    case quelin::gui::CommandLine::Action::Error:
      std::cerr << program << ": " << commandLine.error << "\n" << quelin::gui::usageText(program);
      return kUsageError;
    case quelin::gui::CommandLine::Action::Run:
      break;
  }

  // ---- The program's parts: the session record, the platform services and the port layer
  // (chosen in makePortManager()), then the main window's model and its view. ----
  quelin::SessionState state;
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

  quelin::gui::MainWindowView view(form);
  ui.attach(&view);
  runner.setAfterWork([&view] { view.sync(); });
  view.setCloseHandler([&form] { form.FormCloseQuery(); });

  // The timer ticks from the first event processed, even under a start-up message box.
  view.showCentered();
  view.startTimer();
  form.startUp();
  // Start-up narrows the window to the page control: centre it at its final size.
  view.showCentered();

  if (commandLine.screenshot) {
    const QString file = QString::fromStdString(*commandLine.screenshot);
    QTimer::singleShot(kScreenshotDelayMs, view.window(), [&view, file] { saveScreenshot(*view.window(), file); });
  }

  const int status = QApplication::exec();
  runner.setClosing();
  view.stopTimer();
  ui.attach(nullptr);
  return status;
}
