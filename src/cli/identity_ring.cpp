#include "cli/identity_ring.h"

#include "cli/echo_watch.h"

namespace quelin::cli {

namespace {

// One ring is eleven round trips. Replies lost again and again may break every ring while
// echoes still come; past this the command stops trying.
constexpr std::chrono::milliseconds kRingLimit{10000};

}  // namespace

// The ring has gone round once when the state is back at 0 and the status still shows
// " Connected": a silence on the way would have shown " Disconnected!" and reset the values,
// and the ring would then start again from the echo.
RingOutcome readIdentityRing(HeadlessWindow& window) {
  WindowOperations& operations = window.operations();
  SessionState& state = window.state();
  // Entering the page forces the handshake at once instead of after a first silence.
  operations.enterShownPage();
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

void reportRingFailure(RingOutcome outcome, std::ostream& errors) {
  switch (outcome) {
    case RingOutcome::Complete:
      return;
    case RingOutcome::NoEcho:
      errors << "Disconnected!\n";
      return;
    case RingOutcome::Broken:
      errors << "The instrument answers, but lost replies broke every identity cycle for "
             << std::chrono::duration_cast<std::chrono::seconds>(kRingLimit).count() << " s\n";
      return;
    case RingOutcome::PortLost:
      errors << "The port went away\n";
      return;
  }
}

}  // namespace quelin::cli
