#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/conversation.h"

namespace quelin {

namespace {

constexpr Color kNoSignalGrey{63, 63, 63};
constexpr int kUpDownWidth = 32;
constexpr int kUpDownHeight = 16;

// The volume page needs no handshake: the sweep stream itself is the sign of life, and a
// sweep completed since the last tick is drawn.
void serveVolumeInput(TForm1& form, session::Conversation& conversation) {
  SessionState& state = form.state();
  if (streamRequestDue(form)) {
    sendCommand(state, cmd::cmdSetMode(cmd::kModeVolumeStream));
  }
  if (conversation.countSilentTick(session::kVolumeSilenceLimit)) {
    showDisconnected(form);
    form.blankVolumeView();
    form.Panel5.setCaption("- - -");
    form.GroupBox6.hide();
  }
  const std::int16_t completedHalf = state.samples.readyHalf.load();
  if (completedHalf == state.drawnHalf) {
    return;
  }
  state.drawnHalf = completedHalf;
  showConnected(form);
  form.GroupBox6.show();
  form.drawVolumeView();
  form.Edit22.setText(tickDurationText(form));
}

void enterVolumeInput(TForm1& form) {
  form.UpDown1.setBounds({form.UpDown1.bounds().left, form.Edit16.bounds().top + 2, kUpDownWidth, kUpDownHeight});
  form.Timer1.setTag(1);
  sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeVolumeStream));
  form.state().settleFrames.store(0);
}

}  // namespace

// Drawn when a new sweep has arrived: the sweeps, the ADC value, the phase controls and the
// resonance strip.
void TForm1::drawVolumeView() {}

void TForm1::Edit16hange(Control&) {}

void TForm1::BitBtn2Click(Control&) {}

void TForm1::blankVolumeView() {
  if (Canvas* view = PaintBox1.canvas()) {
    view->fill(kNoSignalGrey);
  }
  if (Canvas* marker = PaintBox3.canvas()) {
    marker->fill(colors::kButtonFace);
  }
}

void registerVolumeInputPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.onEnter = [&form] { enterVolumeInput(form); };
  handlers.onTick = [&form] { serveVolumeInput(form, form.conversation()); };
  pages.add(page::kVolumeInput, std::move(handlers));
}

}  // namespace quelin
