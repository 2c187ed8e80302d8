#include <array>

#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "link/mailbox.h"
#include "protocol/commands.h"
#include "protocol/replies.h"
#include "session/conversation.h"
#include "session/state_table.h"

namespace quelin {

namespace {

enum PitchState : std::int32_t { pitchAwaitEcho = 0, pitchClock = 1 };

constexpr const char* kNoValue = "- - -";

// In the first state only the instrument's normal echo counts; anything else is answered with
// a new ping.
void onEcho(TForm1& form, const Frame& frame) {
  if (!isNormalEcho(frame)) {
    sendCommandAndSetState(form.state(), cmd::cmdPing(), session::kHandshakeState);
    return;
  }
  sendCommandAndSetState(form.state(), cmd::cmdReadClock(), pitchClock);
}

void onClock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const float refClock = refClockFrom(frame);
  state.refClock.store(refClock);
  state.beatOffset.store(halfRate(refClock, frame.data3()));
  // Streaming begins: the stream is requested whenever the counter's low four bits are 0.
  form.Timer1.setTag(1);
  state.clearPitchView.store(1);
  state.activePage.store(page::kPitchStreaming);
}

constexpr std::array<session::StateStep<TForm1>, 2> kPitchHandshake{{
    {pitchAwaitEcho, onEcho},
    {pitchClock, onClock},
}};

void onSilence(TForm1& form) {
  showDisconnected(form);
  if (Canvas* view = form.Panel10.canvas()) {
    view->touch();
  }
  form.Panel9.setCaption(kNoValue);
}

// While streaming there is no handshake; past the silence limit the page falls back to it.
void serveStreaming(TForm1& form) {
  SessionState& state = form.state();
  if (streamRequestDue(form)) {
    const std::int32_t timeBase = form.GroupBox8.tag();
    const std::int32_t rate = timeBase >= 0 && timeBase < static_cast<std::int32_t>(state.timeBaseRates.size())
                                  ? state.timeBaseRates[timeBase]
                                  : state.timeBaseRates[0];
    sendCommand(state, cmd::cmdSetMode(cmd::kModePitchStream, rate));
  }
  if (form.conversation().countSilentTick(session::kSilenceLimit)) {
    state.activePage.store(page::kPitchInput);  // the next tick handshakes again
  }
  form.Edit22.setText(tickDurationText(form));
}

}  // namespace

void TForm1::RadioButton13Click(Control&) {}

void TForm1::drawPitchRoll() {}

void TForm1::drawPitchSnapshot() {}

void TForm1::showAudioFrequency() {}

void registerPitchInputPages(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handshake;
  handshake.converses = true;
  handshake.onEnter = [&form] { sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle)); };
  handshake.onFrame = [&form](const Frame& frame) {
    session::runStateTable<TForm1>(kPitchHandshake, form.state().processState.load(), form, frame);
  };
  handshake.onSilence = [&form] { onSilence(form); };
  pages.add(page::kPitchInput, std::move(handshake));

  session::PageHandlers streaming;
  streaming.onTick = [&form] { serveStreaming(form); };
  pages.add(page::kPitchStreaming, std::move(streaming));
}

}  // namespace quelin
