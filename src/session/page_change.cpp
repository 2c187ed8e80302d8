/*
 * Handles page switches and the buttons around them. A page change sets the served page, resets
 * Timer1's tag, frees the mailbox and resets processState. It then tells the instrument the mode
 * the new page needs and adjusts that page's layout on the way.
 */
#include "app/tform1.h"
#include "session/commands.h"
#include "session/session_pages.h"

namespace quelin {

namespace {
constexpr int kUpDownWidth = 32;
constexpr int kUpDownHeight = 16;
constexpr int kStatusGap = 3;
}  // namespace

// Every page change is also a full re-handshake: idleTicks parked at the forced-silence value
// makes the next tick of a served page show the loss once and ping.
void TForm1::PageControl1Change(Control&) {
  const std::int32_t shown = PageControl1.itemIndex();
  state_.activePage.store(shown);
  // Timer1's tag is the tick counter behind the streaming pages' request schedule, so a page
  // change restarts it.
  Timer1.setTag(0);
  releaseMailbox(state_);
  state_.processState.store(0);
  narrowToPageControl();

  switch (shown) {
    case page::kGeneralInfo:
      // Only General Info sends the idle mode with kIdleAnnounce in Data3. Every other page that
      // goes idle sends the plain idle mode.
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce));
      setFocus(&Button16);
      break;
    case page::kVolumeInput:
      UpDown1.setBounds({UpDown1.bounds().left, Edit16.bounds().top + 2, kUpDownWidth, kUpDownHeight});
      Timer1.setTag(1);
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeVolumeStream));
      state_.settleFrames.store(0);
      break;
    case page::kPitchInput:
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle));
      break;
    case page::kOutputs:
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle));
      break;
    case page::kVoiceManager:
      if (TabControl1.visible()) {
        widenForTableArea();
      }
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle));
      Panel26.setWidth(Panel27.bounds().left - kStatusGap - Panel26.bounds().left);
      break;
    case page::kMisc:
      if (Panel24.color() == colors::kButtonFace) {
        Panel24.setCaption(" Pause");
      }
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle));
      break;
    default:
      break;
  }
  // With idleTicks parked here, the next tick of a conversing page is past the limit and pings at
  // once.
  state_.idleTicks.store(link::kForcedSilence);

  if (shown != page::kVoiceManager) {
    Panel27.setCaption("");
    // Outside Voice Manager, the status panel takes back the space of Panel27 and the hidden
    // CheckBox2.
    Panel26.setWidth(CheckBox2.bounds().right() - Panel26.bounds().left);
    CheckBox2.hide();
  }
}

void TForm1::Button16Click(Control&) {
  // Before the restart command goes out, the conversation drops to its first state and silence is
  // forced. The next served tick therefore pings and waits for the echo.
  state_.processState.store(0);
  state_.idleTicks.store(link::kForcedSilence);
  sendCommand(state_, cmd::cmdRestart());
}

void TForm1::Button15Click(Control&) {
  state_.clearPitchView.store(1);
}

void TForm1::BitBtn1Click(Control&) {
  platform_.ui.messageBox("qq", "ww", MessageIcon::Warning, MessageButtons::Ok);
  TabSheet5.setEnabled(true);
}

}  // namespace quelin
