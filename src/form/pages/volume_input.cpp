#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "monitor/resonance.h"
#include "monitor/tuning_marker.h"
#include "monitor/volume_view.h"
#include "protocol/commands.h"
#include "session/conversation.h"

namespace quelin {

namespace {

constexpr Color kNoSignalGrey{63, 63, 63};
constexpr int kUpDownWidth = 32;
constexpr int kUpDownHeight = 16;
// Volume headers to wait after a delay change before the instrument's echo is believed: the
// headers already on their way still report the old delay.
constexpr std::uint16_t kDelaySettleHeaders = 4;

using SampleSnapshot = std::array<std::int16_t, SampleDoubleBuffer::kSize>;

// The page's picture of a lost or stopped stream. A frozen view keeps the sweep it holds.
void showSilence(TForm1& form) {
  showDisconnected(form);
  if (!form.volumeViewFrozen()) {
    form.blankVolumeView();
    form.Panel5.setCaption("- - -");
  }
  form.GroupBox6.hide();
}

// A volume header with a broken delay check parks the silence count where frames cannot reset
// it: the view stays stopped, showing the silence, until the page is entered again.
bool stoppedByRefusedSweep(const SessionState& state) {
  return state.idleTicks.load() >= kRefusedSweepSilence;
}

// The volume page needs no handshake: the sweep stream itself is the sign of life, and a
// sweep completed since the last tick is drawn.
void serveVolumeInput(TForm1& form, session::Conversation& conversation) {
  SessionState& state = form.state();
  if (streamRequestDue(form)) {
    sendCommand(state, cmd::cmdSetMode(cmd::kModeVolumeStream));
  }
  if (stoppedByRefusedSweep(state)) {
    showSilence(form);
    return;
  }
  if (conversation.countSilentTick(session::kVolumeSilenceLimit)) {
    showSilence(form);
  }
  const std::int16_t completedHalf = state.samples.readyHalf.load();
  if (completedHalf == state.drawnHalf) {
    return;
  }
  state.drawnHalf = completedHalf;
  showConnected(form);
  form.GroupBox6.show();
  if (form.volumeViewFrozen()) {
    return;  // the sweep is taken as drawn, so that going live again waits for a new one
  }
  form.drawVolumeView();
  form.Edit22.setText(tickDurationText(form));
}

// The conversation engine parks idleTicks at the forced silence after this, so the silence
// shows once on entry until the first stream frame arrives; that also ends a stop by a
// refused sweep.
void enterVolumeInput(TForm1& form) {
  form.UpDown1.setBounds({form.UpDown1.bounds().left, form.Edit16.bounds().top + 2, kUpDownWidth, kUpDownHeight});
  form.Timer1.setTag(1);
  sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeVolumeStream));
  form.state().settleFrames.store(0);
}

// The receive side may be refilling the other half meanwhile; a torn half only shows for one
// sweep.
SampleSnapshot snapshotOf(const SampleDoubleBuffer& samples) {
  SampleSnapshot copy{};
  for (std::size_t i = 0; i < copy.size(); ++i) {
    copy[i] = samples.sampleBuffer[i].load(std::memory_order_relaxed);
  }
  return copy;
}

// The half `half` of `length` samples, cut to what the buffer holds.
std::span<const std::int16_t> halfOf(const SampleSnapshot& buffer, std::int16_t half, std::uint16_t length) {
  const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(half == 1 ? 1 : 0) * length, buffer.size());
  return std::span<const std::int16_t>(buffer).subspan(first, std::min<std::size_t>(length, buffer.size() - first));
}

}  // namespace

// Drawn when a new sweep has arrived: the sweeps, the ADC value, the phase controls and the
// resonance strip.
void TForm1::drawVolumeView() {
  const std::uint16_t reportedDelay = state_.reportedDelay.load();
  const std::uint16_t length = state_.samples.halfLength.load();
  state_.viewDelay = reportedDelay;
  // An empty sweep still leaves the up-down a valid range.
  const int highestDelay = std::max(static_cast<int>(length) - 1, UpDown1.min());
  if (UpDown1.max() != highestDelay) {
    UpDown1.setRange(UpDown1.min(), highestDelay);
  }

  const SampleSnapshot buffer = snapshotOf(state_.samples);
  const monitor::VolumeSweep sweep{halfOf(buffer, state_.drawnHalf, length), state_.viewDelay,
                                   state_.levelMarkLow.load(), state_.levelMarkHigh.load()};
  if (Canvas* view = PaintBox1.canvas()) {
    if (const auto sampled = monitor::drawVolumeSweeps(*view, sweep)) {
      Panel5.setTag(*sampled);
    }
  }

  // Until the instrument has echoed a delay change, its headers still carry the old delay.
  if (state_.settleFrames.load() == 0) {
    UpDown1.setTag(reportedDelay);
    UpDown1.setPosition(reportedDelay);  // Edit16hange runs and sends nothing: position = tag
  }
  Panel5.setCaption(std::to_string(Panel5.tag()));

  const monitor::Resonance resonance = monitor::resonanceOf(buffer, state_.drawnHalf, length, state_.viewDelay);
  Panel6.setCaption(resonance.percentText);
  if (Canvas* marker = PaintBox3.canvas()) {
    monitor::drawTuningMarker(*marker, resonance.markerOffset);
  }
  Edit24.setText(std::to_string(state_.settleFrames.load()));
}

// A change of the delay, by the user's up-down or by the pitch page writing Edit20, is sent
// to the instrument unless it is the delay the instrument confirmed last.
void TForm1::Edit16hange(Control&) {
  const int delay = UpDown1.position();
  const std::string delayText = std::to_string(delay);
  if (Edit16.text() != delayText) {
    Edit16.setText(delayText);  // runs this handler again, which does the rest
    return;
  }
  if (delay == UpDown1.tag()) {
    return;
  }
  BitBtn2.setEnabled(true);
  sendCommand(state_, cmd::cmdSetPhaseDelay(delay));
  state_.settleFrames.store(kDelaySettleHeaders);
}

// "Apply": the instrument keeps the delay in its slot 15.
void TForm1::BitBtn2Click(Control&) {
  sendCommand(state_, cmd::cmdStoreSlot(cmd::kPhaseDelaySlot));
  BitBtn2.setEnabled(false);
}

void TForm1::blankVolumeView() {
  if (Canvas* view = PaintBox1.canvas()) {
    view->fill(kNoSignalGrey);
  }
  if (Canvas* marker = PaintBox3.canvas()) {
    monitor::clearTuningMarker(*marker, colors::kButtonFace);
  }
}

void registerVolumeInputPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.onEnter = [&form] { enterVolumeInput(form); };
  handlers.onTick = [&form] { serveVolumeInput(form, form.conversation()); };
  pages.add(page::kVolumeInput, std::move(handlers));
}

}  // namespace quelin
