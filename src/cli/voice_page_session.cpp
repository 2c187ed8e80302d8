#include "cli/voice_page_session.h"

#include "cli/commands.h"
#include "cli/echo_watch.h"
#include "cli/port_start.h"
#include "cli/voice_page_watch.h"
#include "form/pages/pages.h"

namespace quelin::cli {

namespace {

// Long enough for a configuration transfer on a slow line (a block of 256 frames each way) and
// the voice read after it, with lost replies on the way.
constexpr std::chrono::milliseconds kProcessLimit{20000};
// Rounds of the poll after an action: the answer to a command sent outside the ring (attack,
// mute, a parameter) stands in for one reply of the ring for one round.
constexpr int kSettlingRounds = 2;

}  // namespace

VoicePageSession::Outcome VoicePageSession::open() {
  window_.operations().showPage(page::kVoiceManager);
  // The page change forces a silence and a new handshake: the read follows the echo.
  return await({.processEnd = std::nullopt, .ridesOutSilence = true, .shows = {}});
}

VoicePageSession::Outcome VoicePageSession::await(const Awaited& awaited) {
  WindowOperations& operations = window_.operations();
  SessionState& state = window_.state();
  notice_.reset();
  EchoWatch echo(kEchoLimit, EchoWatch::Clock::now());
  VoicePageWatch page(state.processState.load());
  Outcome outcome = Outcome::TimedOut;
  window_.runUntil(kProcessLimit, [&] {
    const auto now = EchoWatch::Clock::now();
    const std::int32_t processState = state.processState.load();
    echo.afterTick(processState, operations.disconnected(), now);
    page.afterTick(processState, operations.disconnected());
    if (!notice_) {
      notice_ = operations.transferNotice();
    }
    if (window_.ui().messages().size() != messagesSeen_) {
      outcome = Outcome::Message;
    } else if (echo.overdue(now)) {
      outcome = Outcome::NoEcho;
    } else if (awaited.processEnd && !awaited.ridesOutSilence && page.silenced() &&
               !page.visitedBeforeSilence(*awaited.processEnd)) {
      outcome = Outcome::Abandoned;
    } else if ((!awaited.processEnd || page.visited(*awaited.processEnd)) && page.roundsInRing() >= kSettlingRounds &&
               (!awaited.shows || awaited.shows())) {
      outcome = Outcome::Done;
    } else {
      return false;
    }
    return true;
  });
  messagesSeen_ = window_.ui().messages().size();
  if (state.link.portKind.load() == PortKind::None) {
    return Outcome::PortLost;
  }
  return outcome;
}

int openVoicePage(HeadlessWindow& window, VoicePageSession& session, const CliRequest& request, std::ostream& errors) {
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  const VoicePageSession::Outcome outcome = session.open();
  return outcome == VoicePageSession::Outcome::Done ? kSuccess : finish(session, outcome, errors);
}

int finish(const VoicePageSession& session, VoicePageSession::Outcome outcome, std::ostream& errors) {
  switch (outcome) {
    case VoicePageSession::Outcome::Done:
      if (const auto& notice = session.notice()) {
        errors << notice->first << "\n" << notice->second << "\n";
        return kFailure;
      }
      return kSuccess;
    case VoicePageSession::Outcome::NoEcho:
    case VoicePageSession::Outcome::Abandoned:
      errors << "Disconnected!\n";
      break;
    case VoicePageSession::Outcome::Message:
      break;
    case VoicePageSession::Outcome::TimedOut:
      errors << "The instrument answers, but the Voice Manager did not get to the end within "
             << std::chrono::duration_cast<std::chrono::seconds>(kProcessLimit).count() << " s\n";
      break;
    case VoicePageSession::Outcome::PortLost:
      errors << "The port went away\n";
      break;
  }
  return kFailure;
}

}  // namespace quelin::cli
