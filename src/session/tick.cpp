/*
 * Runs each timer tick: it advances Timer1's tag, notes the start time and dispatches on
 * activePage. Conversing pages get the watchdog and then at most one mailbox frame through their
 * state function. The streaming pages send their request every sixteenth tick and count silence
 * themselves. The volume page redraws only when a new half is ready, and the pitch stream falls
 * back to Pitch Input when silent.
 */
#include "app/number_text.h"
#include "app/tform1.h"
#include "session/commands.h"
#include "session/session_pages.h"

namespace quelin {

namespace {

// "  0.0012 сек": how long the tick has run so far.
std::string tickDurationText(TForm1& form) {
  SessionState& state = form.state();
  // This is the counter difference divided by its frequency. A frequency of 0 or less counts as 1,
  // so the division is always defined.
  const double seconds = static_cast<double>(form.platform().clock.performanceCounter() - state.tickStartTime) /
                         static_cast<double>(state.perfFrequency > 0 ? state.perfFrequency : 1);
  return "  " + fixedNotation(seconds, 10, 4) + " сек";
}

bool streamRequestDue(const TForm1& form) {
  // True when the tag's low four bits are 0, for example at 16, 32 and 48.
  return (form.Timer1.tag() & link::kStreamRequestMask) == 0;
}

void serveConversationPage(TForm1& form, void (*serve)(TForm1&, const MailboxFrame&)) {
  runWatchdog(form);
  if (const auto frame = peekMailbox(form.state())) {
    if (serve != nullptr) {
      serve(form, *frame);
    }
    // A frame the state did not expect is consumed and dropped all the same.
    releaseMailbox(form.state());
  }
}

}  // namespace

void TForm1::Timer1Timer(Control&) {
  // The tag is incremented before dispatch, so a tag reset to 0 by a page change first requests
  // the stream on the sixteenth tick.
  Timer1.setTag(Timer1.tag() + 1);
  state_.tickStartTime = platform_.clock.performanceCounter();
  switch (state_.activePage.load()) {
    case page::kVolumeInput:
      serveVolumeInput(*this);
      break;
    case page::kPitchStreaming:
      servePitchStreaming(*this);
      break;
    case page::kMisc:
      showConsoleFrame();
      break;
    case page::kGeneralInfo:
      serveConversationPage(*this, serveGeneralInfo);
      break;
    case page::kPitchInput:
      serveConversationPage(*this, servePitchInput);
      break;
    case page::kOutputs:
      serveConversationPage(*this, serveOutputs);
      break;
    case page::kVoiceManager:
      // Voice Manager gets the watchdog, and its frames are released without a handler.
      serveConversationPage(*this, nullptr);
      break;
    default:
      break;
  }
}

void serveVolumeInput(TForm1& form) {
  SessionState& state = form.state();
  if (streamRequestDue(form)) {
    sendCommand(state, cmd::cmdSetMode(cmd::kModeVolumeStream));
  }
  // Past 20 silent ticks the count is held at 21, so each further silent tick shows the loss
  // again.
  if (state.idleTicks.fetch_add(1) + 1 > link::kVolumeSilenceLimit) {
    state.idleTicks.store(link::kVolumeSilenceLimit + 1);
    showDisconnected(form);
    form.blankVolumeView();
    form.Panel5.setCaption("- - -");
    form.GroupBox6.hide();
  }
  const std::int16_t completedHalf = state.readyHalf.load();
  // An unchanged readyHalf means no newly completed half, so there is nothing to draw.
  if (completedHalf == state.drawnHalf) {
    return;
  }
  state.drawnHalf = completedHalf;
  showConnected(form);
  form.GroupBox6.show();
  form.drawVolumeView();
  form.Edit22.setText(tickDurationText(form));
}

void servePitchStreaming(TForm1& form) {
  SessionState& state = form.state();
  if (streamRequestDue(form)) {
    const std::int32_t timeBase = form.GroupBox8.tag();
    // A GroupBox8 tag outside the rate table falls back to the first rate.
    const std::int32_t rate = timeBase >= 0 && timeBase < static_cast<std::int32_t>(state.timeBaseRates.size())
                                  ? state.timeBaseRates[timeBase]
                                  : state.timeBaseRates[0];
    sendCommand(state, cmd::cmdSetMode(cmd::kModePitchStream, rate));
  }
  if (state.idleTicks.fetch_add(1) + 1 > link::kSilenceLimit) {
    state.idleTicks.store(link::kSilenceLimit + 1);
    state.activePage.store(page::kPitchInput);  // the next tick handshakes again
  }
  form.Edit22.setText(tickDurationText(form));
}

}  // namespace quelin
