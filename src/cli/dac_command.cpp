#include <atomic>
#include <csignal>
#include <variant>

#include "cli/commands.h"
#include "cli/dac_arguments.h"
#include "cli/echo_watch.h"
#include "cli/headless_window.h"
#include "cli/port_start.h"
#include "form/pages/pages.h"
#include "model/number_text.h"

namespace quelin::cli {

namespace {

// "Until interrupted": long enough, and far from overflowing the clock's arithmetic.
constexpr std::chrono::milliseconds kUntilInterrupted = std::chrono::hours(24 * 365);
// After its echo the Outputs page sets the pitch DAC to normal, then the volume DAC, then the
// pitch DAC as chosen, one reply each: after the third reply both settings have been answered.
constexpr int kRepliesToSetBoth = 3;

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
  interrupted.store(true);
}

WindowOperations::Dac dacNamed(const std::string& which) {
  return which == "volume" ? WindowOperations::Dac::Volume : WindowOperations::Dac::Pitch;
}

// What the page sends for the group, as the result line names it.
std::string setting(const WindowOperations& operations, const DacArguments& dac) {
  const WindowOperations::Dac which = dacNamed(dac.dac);
  std::string text =
      operations.dacCaption(which) + ": mode " + std::to_string(dac.mode) + " (" + dacModeName(dac.mode) + ")";
  if (dac.mode == DacArguments::kLevelMode) {
    text += ", level " + std::to_string(operations.dacLevel(which));
  } else if (dac.mode > DacArguments::kLevelMode) {
    text += ", frequency " + dacFrequencyName(operations.dacFrequencyIndex(which));
  }
  return text;
}

enum class DriveOutcome { Set, Interrupted, NoEcho, NotAnswered, PortLost };

// Runs the Outputs page for the time asked, and on until the settings were answered once.
DriveOutcome drive(HeadlessWindow& window, std::chrono::milliseconds wanted) {
  WindowOperations& operations = window.operations();
  const auto start = EchoWatch::Clock::now();
  EchoWatch watch(kEchoLimit, start);
  bool set = false;
  DriveOutcome outcome = DriveOutcome::NotAnswered;
  window.runUntil(wanted + kEchoLimit, [&] {
    const auto now = EchoWatch::Clock::now();
    watch.afterTick(window.state().processState.load(), operations.disconnected(), now);
    set = set || watch.repliesSinceEcho() >= kRepliesToSetBoth;
    if (interrupted.load()) {
      outcome = set ? DriveOutcome::Set : DriveOutcome::Interrupted;
      return true;
    }
    if (watch.overdue(now)) {
      outcome = DriveOutcome::NoEcho;
      return true;
    }
    outcome = set ? DriveOutcome::Set : DriveOutcome::NotAnswered;
    return set && now - start >= wanted;
  });
  return window.state().link.portKind.load() == PortKind::None ? DriveOutcome::PortLost : outcome;
}

int report(DriveOutcome outcome, const std::string& set, std::ostream& out, std::ostream& errors) {
  switch (outcome) {
    case DriveOutcome::Set:
      out << set << "\n";
      return kSuccess;
    case DriveOutcome::Interrupted:
      errors << "Interrupted before the instrument answered the setting\n";
      break;
    case DriveOutcome::NoEcho:
      errors << "Disconnected!\n";
      break;
    case DriveOutcome::NotAnswered:
      errors << "The instrument answers, but never answered the setting\n";
      break;
    case DriveOutcome::PortLost:
      errors << "The port went away\n";
      break;
  }
  return kFailure;
}

}  // namespace

int runDac(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::variant<DacArguments, std::string> parsed = parseDacArguments(request.arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    return usageError(errors, *error);
  }
  const DacArguments& dac = std::get<DacArguments>(parsed);
  HeadlessWindow window(errors);
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  WindowOperations& operations = window.operations();
  operations.chooseDacMode(dacNamed(dac.dac), dac.mode, dac.value);

  interrupted.store(false);
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  operations.showPage(page::kOutputs);
  const auto wanted = request.seconds ? std::chrono::milliseconds(static_cast<std::int64_t>(*request.seconds * 1000))
                                      : kUntilInterrupted;
  const DriveOutcome outcome = drive(window, wanted);
  // Leaving the page puts both DACs back into normal operation.
  operations.showPage(page::kGeneralInfo);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return report(outcome, setting(operations, dac), out, errors);
}

}  // namespace quelin::cli
