#include "cli/commands.h"
#include "cli/echo_watch.h"
#include "cli/headless_window.h"
#include "cli/port_start.h"
#include "cli/session_status.h"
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
  TForm1& form = window.form();
  SessionState& state = window.state();
  EchoWatch watch(kEchoLimit, EchoWatch::Clock::now());
  bool noEcho = false;
  const bool complete = window.runUntil(kRingLimit, [&] {
    const auto now = EchoWatch::Clock::now();
    const std::int32_t processState = state.processState.load();
    watch.afterTick(processState, showsSilence(form), now);
    noEcho = watch.overdue(now);
    return noEcho || (processState == 0 && showsConnected(form));
  });
  if (state.link.portKind.load() == PortKind::None) {
    return RingOutcome::PortLost;
  }
  if (noEcho) {
    return RingOutcome::NoEcho;
  }
  return complete ? RingOutcome::Complete : RingOutcome::Broken;
}

void printInfo(TForm1& form, std::ostream& out) {
  const std::pair<Control*, Control*> shown[] = {
      {&form.Label37, &form.Panel11}, {&form.Label38, &form.Panel12}, {&form.Label19, &form.Panel7},
      {&form.Label16, &form.Panel18}, {&form.Label40, &form.Panel14}, {&form.Label41, &form.Panel15},
      {&form.Label43, &form.Panel17}, {&form.Label39, &form.Panel13}, {&form.Label42, &form.Panel16},
      {&form.Label18, &form.Panel20}, {&form.Label17, &form.Panel19},
  };
  // The model and the serial name are the instrument's own text.
  for (const auto& [label, panel] : shown) {
    out << label->caption() << " " << instrumentTextForTerminal(panel->caption()) << "\n";
  }
  out << "Name: " << instrumentTextForTerminal(form.Panel25.caption()) << "\n";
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
  window.form().PageControl1Change(window.form().PageControl1);
  switch (readOneRing(window)) {
    case RingOutcome::Complete:
      printInfo(window.form(), out);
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
