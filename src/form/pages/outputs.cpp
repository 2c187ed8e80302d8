#include <array>

#include "form/pages/dac_settings.h"
#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "link/mailbox.h"
#include "protocol/commands.h"
#include "session/conversation.h"
#include "session/state_table.h"

namespace quelin {

namespace {

// Shows what a DAC group's mode needs: the frequency list for the waveforms, the level edit for
// a fixed level, neither for normal operation.
void showGroupInputs(const MainWindowControls::DacGroup& dac) {
  constexpr std::size_t kNormal = 0;
  constexpr std::size_t kLevel = 1;
  dac.frequencyList.show();
  dac.frequencyLabel.show();
  dac.level.hide();
  if (dac.modes[kNormal]->checked()) {
    dac.frequencyList.hide();
    dac.frequencyLabel.hide();
  }
  if (dac.modes[kLevel]->checked()) {
    dac.frequencyList.hide();
    dac.frequencyLabel.hide();
    dac.level.show();
  }
}

enum OutputsState : std::int32_t { outputsAwaitEcho = 0, outputsVolumeDac = 1, outputsPitchDac = 2 };

// The pitch DAC first goes back to normal operation, before the user's choices are sent; only
// the instrument's normal echo counts.
void onEcho(TForm1& form, const Frame& frame) {
  if (!isNormalEcho(frame)) {
    sendCommandAndSetState(form.state(), cmd::cmdPing(), session::kHandshakeState);
    return;
  }
  sendCommandAndSetState(form.state(), cmd::cmdSetMode(cmd::kModePitchDacTest, cmd::kDacNormal, 0), outputsVolumeDac);
}

// From here on the two DACs' settings go out in turn, read from the controls each time.
void onVolumeDacAnswered(TForm1& form, const Frame&) {
  showConnected(form);
  const DacSetting setting = volumeDacSetting(form);
  form.Edit23.setText(std::to_string(setting.value));
  sendCommandAndSetState(form.state(), cmd::cmdSetMode(cmd::kModeVolumeDacTest, setting.mode, setting.value),
                         outputsPitchDac);
}

void onPitchDacAnswered(TForm1& form, const Frame&) {
  showConnected(form);
  const DacSetting setting = pitchDacSetting(form);
  sendCommandAndSetState(form.state(), cmd::cmdSetMode(cmd::kModePitchDacTest, setting.mode, setting.value),
                         outputsVolumeDac);
}

constexpr std::array<session::StateStep<TForm1>, 3> kOutputsCycle{{
    {outputsAwaitEcho, onEcho},
    {outputsVolumeDac, onVolumeDacAnswered},
    {outputsPitchDac, onPitchDacAnswered},
}};

}  // namespace

void registerOutputsPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.converses = true;
  handlers.onEnter = [&form] { sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle)); };
  handlers.onFrame = [&form](const Frame& frame) {
    session::runStateTable<TForm1>(kOutputsCycle, form.state().processState.load(), form, frame);
  };
  handlers.onSilence = [&form] { showDisconnected(form); };
  pages.add(page::kOutputs, std::move(handlers));
}

void TForm1::RadioButton17Click(Control&) {
  showGroupInputs(dacGroup(Dac::Volume));
}

void TForm1::RadioButton22Click(Control&) {
  showGroupInputs(dacGroup(Dac::Pitch));
}

// The service button "Тест": logs the phase delay as the instrument reads it, a signed byte.
void TForm1::Button12Click(Control&) {
  const auto delayByte = static_cast<std::int8_t>(UpDown1.position());
  Memo4.addLine(std::to_string(delayByte));
}

}  // namespace quelin
