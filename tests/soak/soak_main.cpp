// quelin-soak: the program's window (TForm1 and its Qt view) on the demo instrument for a given
// time, going through every page and starting every transfer again and again, with dialogs
// answered by SoakUserInterface. Reports the peak memory, the growth of the resident set and of
// the heap between the end of the first round (the warm-up) and the end, and every step that
// failed. Exit status 0 when every step succeeded and no message box told of a fault (with
// --tolerate-messages: when every step succeeded; the messages are still reported).
//
//   QT_QPA_PLATFORM=offscreen quelin-soak SECONDS [--tolerate-messages]

#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "demo/demo_port.h"
#include "form/tform1.h"
#include "gui/main_window_view.h"
#include "gui/qt_main_thread_runner.h"
#include "link/demo_port_name.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "memory_figures.h"
#include "model/steady_clock.h"
#include "soak_cycle.h"
#include "soak_user_interface.h"
#include "support/fakes.h"

namespace {

using quelin::soak::MemoryFigures;

constexpr int kUsageError = 2;
constexpr int kSoakFailed = 1;

struct Arguments {
  int seconds = 0;
  bool messagesTolerated = false;
};

// SECONDS [--tolerate-messages]
std::optional<Arguments> parseArguments(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    return std::nullopt;
  }
  Arguments arguments;
  if (argc == 3) {
    if (std::string(argv[2]) != "--tolerate-messages") {
      return std::nullopt;
    }
    arguments.messagesTolerated = true;
  }
  char* end = nullptr;
  const long seconds = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || seconds <= 0) {
    return std::nullopt;
  }
  arguments.seconds = static_cast<int>(seconds);
  return arguments;
}

// The offscreen platform says on every resize that it cannot pass size hints on.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("does not support propagateSizeHints"))) {
    return;
  }
  std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
}

std::string signedKb(std::int64_t kb) {
  return (kb >= 0 ? "+" : "") + std::to_string(kb) + " kB";
}

void report(int seconds, int cycles, const MemoryFigures& warm, const MemoryFigures& end,
            const quelin::soak::SoakCycle& cycle, const quelin::soak::SoakUserInterface& ui) {
  std::cout << "Soak: " << seconds << " s, " << cycles << " rounds\n";
  for (const auto& [name, count] : cycle.completed()) {
    std::cout << "  " << name << ": " << count << "\n";
  }
  std::cout << "Dialogs answered: " << ui.dialogsAnswered() << ", questions answered: " << ui.questionsAnswered()
            << "\n";
  std::cout << "Peak memory (VmHWM): " << end.peakResidentKb << " kB\n";
  std::cout << "Resident set: " << warm.residentKb << " kB after the first round, " << end.residentKb
            << " kB at the end (" << signedKb(end.residentKb - warm.residentKb) << ")\n";
  std::cout << "Heap in use: " << warm.heapBytes / 1024 << " kB after the first round, " << end.heapBytes / 1024
            << " kB at the end (" << signedKb((end.heapBytes - warm.heapBytes) / 1024) << ")\n";
  std::cout << "Failed steps: " << cycle.failures().size() << "\n";
  for (const std::string& failure : cycle.failures()) {
    std::cout << "  " << failure << "\n";
  }
  std::cout << "Messages shown: " << ui.notices().size() << "\n";
  for (const std::string& notice : ui.notices()) {
    std::cout << "  " << notice << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = parseArguments(argc, argv);
  if (!arguments) {
    std::cerr << "usage: quelin-soak SECONDS [--tolerate-messages]   (run with QT_QPA_PLATFORM=offscreen)\n";
    return kUsageError;
  }
  qInstallMessageHandler(quietOffscreenNotes);
  QApplication app(argc, argv);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quelin-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  int status = kSoakFailed;
  {
    quelin::SessionState state;
    quelin::SteadyClock clock;
    quelin::testing::MemorySettings settings;
    quelin::soak::SoakUserInterface ui(folder);
    quelin::gui::QtMainThreadRunner runner;
    const std::unique_ptr<quelin::PortManager> ports =
        quelin::makeSystemPortManager(clock, quelin::demoInstrument(clock));
    quelin::TForm1 form(state, quelin::Platform{clock, settings, ui, runner}, *ports);
    quelin::gui::MainWindowView view(form);
    ui.attach(&view);
    runner.setAfterWork([&view] { view.sync(); });
    view.setCloseHandler([&] {
      runner.setClosing();
      form.FormCloseQuery();
    });

    form.setStartupPortOverride(quelin::kDemoPortName);
    view.showCentered();
    view.startTimer();
    form.startUp();

    quelin::soak::SoakCycle cycle(form, view, ui);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(arguments->seconds);
    cycle.run();
    const MemoryFigures warm = quelin::soak::measureMemory();
    int cycles = 1;
    while (std::chrono::steady_clock::now() < end) {
      cycle.run();
      ++cycles;
    }
    const MemoryFigures last = quelin::soak::measureMemory();
    report(arguments->seconds, cycles, warm, last, cycle, ui);
    const bool messagesFail = !ui.notices().empty() && !arguments->messagesTolerated;
    status = cycle.failures().empty() && !messagesFail ? 0 : kSoakFailed;

    view.window()->close();
    runner.setClosing();
    view.stopTimer();
    ui.attach(nullptr);
  }
  std::filesystem::remove_all(folder);
  return status;
}
