#include "app/tform1.h"
#include "monitor/dac_settings.h"
#include "session/commands.h"
#include "session/identity_text.h"
#include "session/session_pages.h"

namespace quelin {

namespace {

enum PitchState : std::int32_t { pitchAwaitEcho = 0, pitchClock = 1 };
enum OutputsState : std::int32_t { outputsAwaitEcho = 0, outputsVolumeDac = 1, outputsPitchDac = 2 };

// In the first state of a page only the instrument's normal echo counts; anything else is
// answered with a new ping.
bool acceptEcho(TForm1& form, const MailboxFrame& frame) {
  if (isNormalEcho(frame)) {
    return true;
  }
  sendCommandAndSetState(form.state(), cmd::cmdPing(), 0);
  return false;
}

}  // namespace

void servePitchInput(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  switch (state.processState.load()) {
    case pitchAwaitEcho:
      if (acceptEcho(form, frame)) {
        sendCommandAndSetState(state, cmd::cmdReadClock(), pitchClock);
      }
      return;
    case pitchClock: {
      const float refClock = refClockFrom(frame);
      state.refClock.store(refClock);
      state.beatOffset.store(halfRate(refClock, frame.data3));
      // Streaming begins: the stream is requested whenever the counter's low four bits are 0.
      form.Timer1.setTag(1);
      state.clearPitchView.store(1);
      state.activePage.store(page::kPitchStreaming);
      return;
    }
    default:
      return;
  }
}

void serveOutputs(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  switch (state.processState.load()) {
    case outputsAwaitEcho:
      // The pitch DAC first goes back to normal operation, before the user's choices are sent.
      if (acceptEcho(form, frame)) {
        sendCommandAndSetState(state, cmd::cmdSetMode(cmd::kModePitchDacTest, cmd::kDacNormal, 0), outputsVolumeDac);
      }
      return;
    case outputsVolumeDac: {
      showConnected(form);
      const DacSetting setting = volumeDacSetting(form);
      form.Edit23.setText(std::to_string(setting.value));
      sendCommandAndSetState(state, cmd::cmdSetMode(cmd::kModeVolumeDacTest, setting.mode, setting.value),
                             outputsPitchDac);
      return;
    }
    case outputsPitchDac: {
      showConnected(form);
      const DacSetting setting = pitchDacSetting(form);
      sendCommandAndSetState(state, cmd::cmdSetMode(cmd::kModePitchDacTest, setting.mode, setting.value),
                             outputsVolumeDac);
      return;
    }
    default:
      return;
  }
}

}  // namespace quelin
