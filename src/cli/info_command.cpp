#include "cli/commands.h"
#include "cli/echo_watch.h"
#include "cli/headless_window.h"
#include "cli/port_start.h"
#include "cli/terminal_text.h"

namespace quelin::cli {

namespace {

// One ring is eleven round trips. Replies lost again and again may break every ring while
// echoes still come; past this the command stops trying.
constexpr std::chrono::milliseconds kRingLimit{10000};

enum class RingOutcome { Complete, NoEcho, Broken, PortLost };

// The ring has gone round once when the state is back at 0 and the status still shows
// " Connected": a silence on the way would have shown " Disconnected!" and reset the values,
// and the ring would then start again from the echo.
RingOutcome readOneRing(HeadlessWindow& window) {
  WindowOperations& operations = window.operations();
  SessionState& state = window.state();
  EchoWatch watch(kEchoLimit, EchoWatch::Clock::now());
  bool noEcho = false;
  const bool complete = window.runUntil(kRingLimit, [&] {
    const auto now = EchoWatch::Clock::now();
    const std::int32_t processState = state.processState.load();
    watch.afterTick(processState, operations.disconnected(), now);
    noEcho = watch.overdue(now);
    return noEcho || (processState == 0 && operations.connected());
  });
  if (state.link.portKind.load() == PortKind::None) {
    return RingOutcome::PortLost;
  }
  if (noEcho) {
    return RingOutcome::NoEcho;
  }
  return complete ? RingOutcome::Complete : RingOutcome::Broken;
}

void printInfo(const WindowOperations& operations, std::ostream& out) {
  // The model and the serial name are the instrument's own text.
  for (const WindowOperations::ShownValue& shown : operations.identity()) {
    out << shown.caption << " " << instrumentTextForTerminal(shown.value) << "\n";
  }
  out << "Name: " << instrumentTextForTerminal(operations.serialName()) << "\n";
}

}  // namespace

int runInfo(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!request.arguments.empty()) {
    return usageError(errors, "info takes no arguments, got '" + request.arguments.front() + "'");
  }
  HeadlessWindow window(errors);
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  // Entering the page forces the handshake at once instead of after a first silence.
  window.operations().enterShownPage();
  switch (readOneRing(window)) {
    case RingOutcome::Complete:
      printInfo(window.operations(), out);
      return kSuccess;
    case RingOutcome::NoEcho:
      errors << "Disconnected!\n";
      break;
    case RingOutcome::Broken:
      errors << "The instrument answers, but lost replies broke every identity cycle for "
             << std::chrono::duration_cast<std::chrono::seconds>(kRingLimit).count() << " s\n";
      break;
    case RingOutcome::PortLost:
      errors << "The port went away\n";
      break;
  }
  return kFailure;
}

}  // namespace quelin::cli
