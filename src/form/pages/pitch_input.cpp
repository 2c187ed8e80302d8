#include <array>
#include <optional>
#include <string>

#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "link/mailbox.h"
#include "model/number_text.h"
#include "monitor/audio_frequency.h"
#include "monitor/pitch_roll.h"
#include "monitor/pitch_snapshot.h"
#include "monitor/tuning_marker.h"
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

// The view lives only while the page streams. The display thread may still be on its way with
// a pass when the page is left (its drawing steps queue on the main thread one by one), and
// such a pass must neither draw nor claim the connection on another page.
bool pitchViewLive(TForm1& form) {
  return form.state().activePage.load() == page::kPitchStreaming;
}

// A control's place in its parent's tab order: the order the design placed the parent's
// controls in.
int tabOrderOf(TForm1& form, const Control& control) {
  int order = 0;
  for (const Control* sibling : form.childrenOf(control.parent())) {
    if (sibling == &control) {
      return order;
    }
    ++order;
  }
  return -1;
}

// Where the snapshot half named by readyHalf starts in the sample buffer.
std::size_t snapshotStart(const SessionState& state) {
  return state.samples.readyHalf.load() == 1 ? monitor::kSnapshotItems : 0;
}

// Any frame counts as a sign of life, unless the timer parked the count to force a handshake.
void noteSignOfLife(SessionState& state) {
  std::int32_t ticks = state.idleTicks.load();
  if (ticks < kForcedSilence) {
    state.idleTicks.compare_exchange_strong(ticks, 0);
  }
}

}  // namespace

// The four time-base buttons share this handler; the clicked button's tab order is the index.
void TForm1::RadioButton13Click(Control& sender) {
  const int index = tabOrderOf(*this, sender);
  if (index < 0 || index >= static_cast<int>(state_.timeBaseRates.size())) {
    return;
  }
  GroupBox8.setTag(index);
  Edit21.setText(std::to_string(state_.timeBaseRates[static_cast<std::size_t>(index)]));
  monitor::selectTimeBase(pitchView_.state, index);
  // The instrument takes the new rate with the next stream request; the roll starts afresh.
  state_.clearPitchView.store(1);
}

void TForm1::drawPitchRoll() {
  Canvas* panel = Panel10.canvas();
  if (!pitchViewLive(*this) || panel == nullptr) {
    return;
  }
  PitchColumnRing& ring = state_.pitchColumns;
  if (state_.clearPitchView.load() == 1) {
    // The hidden service button counts the clears.
    const std::int32_t clears = Button15.tag();
    Button15.setTag(clears + 1);
    Button15.setCaption(std::to_string(clears));
    state_.clearPitchView.store(0);
    monitor::clearPitchRoll(pitchView_.state, pitchView_.bitmap);
    // Columns still pending belong to the old time base: drop them.
    ring.pitchColumnWritePos.store(static_cast<std::int32_t>(pitchView_.state.pitchColumnReadPos));
  }
  if (pitchViewFrozen()) {
    // The columns go by unpainted; going live again starts the roll afresh.
    pitchView_.state.pitchColumnReadPos = static_cast<std::uint32_t>(ring.pitchColumnWritePos.load());
    return;
  }
  monitor::drainPitchColumns(pitchView_.state, pitchView_.bitmap, ring.pitchColumnRing,
                             static_cast<std::uint32_t>(ring.pitchColumnWritePos.load()));
  monitor::showPitchRoll(pitchView_.bitmap, pitchView_.state.lastPitchColumn, *panel);
}

void TForm1::drawPitchSnapshot() {
  Canvas* panel = Panel10.canvas();
  if (!pitchViewLive(*this) || panel == nullptr || pitchViewFrozen()) {
    return;
  }
  // The receive side may already refill this half; a mixed snapshot is harmless.
  std::array<std::uint16_t, monitor::kSnapshotItems> items{};
  const std::size_t start = snapshotStart(state_);
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = static_cast<std::uint16_t>(state_.samples.sampleBuffer[start + i].load(std::memory_order_relaxed));
  }
  monitor::drawSnapshotColumns(pitchView_.state, pitchView_.bitmap, items);
  monitor::showPitchBitmap(pitchView_.bitmap, *panel);
}

void TForm1::showAudioFrequency() {
  if (!pitchViewLive(*this)) {
    return;
  }
  if (pitchViewFrozen()) {
    // The frequency belongs to the picture held; the connection is still shown.
    noteSignOfLife(state_);
    showConnected(*this);
    return;
  }
  const std::optional<monitor::AudioFrequencyReading> reading =
      monitor::noteAudioFrequency(pitchView_.state, state_.beatFrequency.load());
  if (!reading) {
    return;
  }
  Panel9.setCaption(reading->caption);
  Edit20.setText(fixedNotation(state_.pitchValue.load() / 256.0, 15, 2));
  if (Canvas* strip = PaintBox2.canvas()) {
    monitor::drawTuningMarker(*strip, reading->markerOffset);
  }
  noteSignOfLife(state_);
  showConnected(*this);
}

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
